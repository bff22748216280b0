#include "frame/number.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Beyond these decimal magnitudes every double is infinite or zero.
constexpr long long kOverflowMagnitude = 400;
constexpr long long kUnderflowMagnitude = -400;
constexpr long long kExponentCap = 1'000'000'000;

struct Scan {
    double value;
    std::size_t end; // just past the number; 0 when there is none
};

Scan ScanLeadingNumber(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && IsCSpace(text[i]))
        ++i;

    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    // Significant digits (no leading zeros); value = digits x 10^(exponent - fractionDigits).
    // The first 19 are gathered as a whole number too, for the exact fast path below.
    const std::size_t digitsStart = i;
    std::uint64_t leading = 0;
    std::size_t significant = 0;
    long long fractionDigits = 0;
    bool anyDigit = false;
    bool seenPoint = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (c == '.' && !seenPoint) {
            seenPoint = true;
            continue;
        }
        if (!IsDigit(c))
            break;
        anyDigit = true;
        if (seenPoint)
            ++fractionDigits;
        if (significant > 0 || c != '0') {
            if (significant < 19)
                leading = leading * 10 + static_cast<std::uint64_t>(c - '0');
            ++significant;
        }
    }
    const std::size_t digitsEnd = i;
    if (!anyDigit)
        return {0.0, 0};

    long long exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < n && (text[j] == '+' || text[j] == '-')) {
            negativeExponent = text[j] == '-';
            ++j;
        }
        if (j < n && IsDigit(text[j])) {
            for (; j < n && IsDigit(text[j]); ++j) {
                if (exponent < kExponentCap)
                    exponent = exponent * 10 + (text[j] - '0');
            }
            if (negativeExponent)
                exponent = -exponent;
            i = j;
        }
    }

    const double sign = negative ? -1.0 : 1.0;
    if (significant == 0)
        return {std::copysign(0.0, sign), i};

    const long long scale = exponent - fractionDigits;
    const long long magnitude = scale + static_cast<long long>(significant);
    if (magnitude > kOverflowMagnitude)
        return {sign * std::numeric_limits<double>::infinity(), i};
    if (magnitude < kUnderflowMagnitude)
        return {sign * 0.0, i};

    // Up to 15 digits are exact in a double, and so is every power of ten up to 1e22: one
    // multiplication or division then rounds once, correctly, as the slow path does.
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (significant <= 15 && scale >= -22 && scale <= 22) {
        const auto whole = static_cast<double>(leading);
        const double power = kPowersOfTen[scale < 0 ? -scale : scale];
        return {sign * (scale < 0 ? whole / power : whole * power), i};
    }

    std::string digits;
    for (std::size_t k = digitsStart; k < digitsEnd; ++k) {
        if (text[k] != '.' && (!digits.empty() || text[k] != '0'))
            digits.push_back(text[k]);
    }
    const std::string canonical = digits + "e" + std::to_string(scale);
    double value = 0.0;
    const auto result = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return {sign * value, i};
}

} // namespace

double ReadNumber(std::string_view text) {
    return ScanLeadingNumber(text).value;
}

std::optional<double> ReadWholeNumber(std::string_view text) {
    double value = 0;
    if (!ReadWholeNumber(text, value))
        return std::nullopt;
    return value;
}

namespace {

// The commonest cell, up to 15 digits with at most a point and nothing after: its digits, read
// as whole numbers, are exact in a double, and so is the power of ten they are divided by, so
// one division rounds correctly, as the general reader does. False for any other text.
bool ReadShortDecimal(const char* at, const char* end, double& value) {
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::uint64_t whole = 0;
    const auto [point, error] = std::from_chars(at, end, whole);
    if (error != std::errc() || point - at > 15) return false;
    if (point == end) {
        value = static_cast<double>(whole);
        return true;
    }
    std::uint64_t fraction = 0;
    const auto [stop, fractionError] = std::from_chars(point + 1, end, fraction);
    const auto decimals = stop - (point + 1);
    if (*point != '.' || fractionError != std::errc() || stop != end ||
        (point - at) + decimals > 15)
        return false;
    const double power = kPowersOfTen[decimals];
    value = static_cast<double>(whole * static_cast<std::uint64_t>(power) + fraction) / power;
    return true;
}

// The usual cell, digits with at most a point and an e exponent, read by the standard library's
// correctly rounded reader: false, with `value` untouched, for any other form (a sign aside),
// which the scan then reads.
bool ReadPlainNumber(std::string_view text, double& value) {
    const char* at = text.data();
    const char* end = at + text.size();
    const bool negative = at != end && *at == '-';
    if (at != end && (*at == '-' || *at == '+')) ++at;
    if (at == end || !IsDigit(*at)) return false;
    double read = 0;
    if (ReadShortDecimal(at, end, read)) {
        value = negative ? -read : read;
        return true;
    }
    const auto [stop, error] = std::from_chars(at, end, read, std::chars_format::general);
    // Past the range of a double the scan decides; a d exponent is ours alone.
    if (error != std::errc() || (stop != end && (*stop == 'd' || *stop == 'D'))) return false;
    for (const char* c = stop; c != end; ++c) {
        if (!IsCSpace(*c)) return false;
    }
    value = negative ? -read : read;
    return true;
}

} // namespace

bool ReadWholeNumber(std::string_view text, double& value) {
    if (ReadPlainNumber(text, value)) return true;
    const Scan scan = ScanLeadingNumber(text);
    if (scan.end == 0)
        return false;
    for (std::size_t i = scan.end; i < text.size(); ++i) {
        if (!IsCSpace(text[i]))
            return false;
    }
    value = scan.value;
    return true;
}

std::string FormatFixed6(double value) {
    std::string text;
    FormatFixed6(value, text);
    return text;
}

void FormatFixed6(double value, std::string& out) {
#ifdef __SIZEOF_INT128__
    __extension__ typedef unsigned __int128 Wide;
    // Below 2^43 the exact value times 10^6 fits 128 bits: round it half to even by hand, as
    // the slow path rounds the exact value, without its general machinery.
    if (std::isfinite(value) && std::fabs(value) < 0x1p43) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        const int biased = static_cast<int>((bits >> 52) & 0x7FF);
        const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
        const std::uint64_t mantissa = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
        const int shift = 1075 - (biased == 0 ? 1 : biased); // value = mantissa / 2^shift
        const Wide scaled = static_cast<Wide>(mantissa) * 1000000u;
        Wide units = 0; // millionths
        if (shift <= 0) {
            units = scaled << -shift;
        } else if (shift < 128) {
            units = scaled >> shift;
            const Wide rest = scaled - (units << shift);
            const Wide half = static_cast<Wide>(1) << (shift - 1);
            if (rest > half || (rest == half && (units & 1) != 0))
                ++units;
        }
        // Written from the last digit: the six decimals two at a time, the point, the whole part.
        static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324"
                                         "25262728293031323334353637383940414243444546474849"
                                         "50515253545556575859606162636465666768697071727374"
                                         "75767778798081828384858687888990919293949596979899";
        std::uint64_t rest = static_cast<std::uint64_t>(units);
        std::array<char, 32> buffer;
        char* const end = buffer.data() + buffer.size();
        char* start = end;
        for (int k = 0; k < 3; ++k, rest /= 100) {
            start -= 2;
            std::memcpy(start, kPairs + 2 * (rest % 100), 2);
        }
        *--start = '.';
        do {
            *--start = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        if (std::signbit(value)) *--start = '-';
        out.assign(start, end);
        return;
    }
#endif
    // Longest "%f" of a double: sign, 309 integer digits, point, six decimals.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, 6);
    out.assign(buffer.data(), result.ptr);
}
