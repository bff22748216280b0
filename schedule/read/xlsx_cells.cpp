#include "schedule/read/xlsx_cells.h"

#include "schedule/text/escape.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>

namespace xlsx {

bool IsBuiltInDateFormat(int id) {
    // 14–22 dates and times; 27–36 and 50–58 the dates of the East Asian editions; 45–47 times.
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

namespace {

// Whether `code`, outside quotes, escapes and brackets, has one of `letters`; an elapsed time
// such as [h] counts as a date's letter.
bool HasOutside(std::string_view code, std::string_view letters) {
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"') {
            const std::size_t close = code.find('"', i + 1);
            if (close == std::string_view::npos) return false;
            i = close;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i; // the next character is shown as it is, or only spaces
        } else if (c == '[') {
            const std::size_t close = code.find(']', i + 1);
            if (close == std::string_view::npos) return false;
            const std::string_view inside = code.substr(i + 1, close - i - 1);
            // [h], [mm], [ss]: elapsed time. Colours, conditions and locales are not dates.
            if (letters != "%" && !inside.empty() &&
                inside.find_first_not_of("hHmMsS") == std::string_view::npos)
                return true;
            i = close;
        } else if (letters.find(c) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

NumberStyle BuiltInStyle(int id) {
    if (IsBuiltInDateFormat(id)) return NumberStyle::Date;
    return id == 9 || id == 10 ? NumberStyle::Percent : NumberStyle::Plain; // 0% and 0.00%
}

NumberStyle StyleOfCode(std::string_view code) {
    // Only a format's first section shows a positive number: "0%;[Red]-0%".
    if (IsDateFormatCode(code)) return NumberStyle::Date;
    return HasOutside(code.substr(0, code.find(';')), "%") ? NumberStyle::Percent : NumberStyle::Plain;
}

bool IsDateFormatCode(std::string_view code) {
    return HasOutside(code, "yYmMdDhHsS");
}

namespace {

// The civil date of a day counted from 1970-01-01.
void CivilFromDays(long long days, int& year, int& month, int& day) {
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

} // namespace

std::string DateText(double serial, bool date1904) {
    if (!(serial >= 0) || serial >= 2958466) return "########";
    long long seconds = std::llround(serial * 86400.0);
    long long days = seconds / 86400;
    seconds %= 86400;
    char text[32];
    std::string date;
    if (days > 0 || date1904) {
        int year = 0;
        int month = 0;
        int day = 0;
        if (date1904) {
            CivilFromDays(days - 24107, year, month, day); // 1904-01-01 is day -24107
        } else if (days == 60) {
            year = 1900, month = 2, day = 29; // the day Excel counts and the calendar has not
        } else {
            // Excel's 1900 count takes 1900 for a leap year: from March on, one day more.
            CivilFromDays(days - 25569 + (days < 60 ? 1 : 0), year, month, day);
        }
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
        date = text;
    }
    if (seconds == 0 && !date.empty()) return date;
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return date.empty() ? text : date + " " + text;
}

std::string NumberText(double value) {
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return std::string(text.data(), end);
}

std::string PercentText(double value) {
    // The shortest text is digits, a point and perhaps an exponent: raise the exponent by two.
    const std::string text = NumberText(value);
    if (!std::isfinite(value)) return text;
    const std::size_t e = text.find('e');
    const std::string mantissa = text.substr(0, e);
    const int exponent = (e == std::string::npos ? 0 : std::atoi(text.c_str() + e + 1)) + 2;
    const bool negative = mantissa.front() == '-';
    std::string digits = mantissa.substr(negative ? 1 : 0);
    std::size_t point = digits.find('.');
    if (point == std::string::npos) point = digits.size();
    else digits.erase(point, 1);
    // The point's new place, with zeros where it moves past the digits.
    long long at = static_cast<long long>(point) + exponent;
    if (at > static_cast<long long>(digits.size())) digits.append(static_cast<std::size_t>(at) - digits.size(), '0');
    if (at <= 0) {
        digits.insert(0, static_cast<std::size_t>(1 - at), '0');
        at = 1;
    }
    std::string whole = digits.substr(0, static_cast<std::size_t>(at));
    std::string fraction = digits.substr(static_cast<std::size_t>(at));
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    std::string percent = negative ? "-" : "";
    percent += whole;
    if (!fraction.empty()) percent += "." + fraction;
    return percent;
}

std::string Unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned code = 0;
        if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && text[i + 6] == '_' &&
            std::from_chars(text.data() + i + 2, text.data() + i + 6, code, 16).ptr ==
                text.data() + i + 6) {
            // A character of the Basic Multilingual Plane; a lone surrogate has none.
            if (code < 0xD800 || code > 0xDFFF) batch::AppendUtf8(code, out);
            i += 6;
            continue;
        }
        out += text[i];
    }
    return out;
}

} // namespace xlsx
