#include "frame/number.h"

#include <array>
#include <charconv>
#include <cmath>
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
    std::string digits;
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
        if (!digits.empty() || c != '0')
            digits.push_back(c);
    }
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
    if (digits.empty())
        return {std::copysign(0.0, sign), i};

    const long long scale = exponent - fractionDigits;
    const long long magnitude = scale + static_cast<long long>(digits.size());
    if (magnitude > kOverflowMagnitude)
        return {sign * std::numeric_limits<double>::infinity(), i};
    if (magnitude < kUnderflowMagnitude)
        return {sign * 0.0, i};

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
    const Scan scan = ScanLeadingNumber(text);
    if (scan.end == 0)
        return std::nullopt;
    for (std::size_t i = scan.end; i < text.size(); ++i) {
        if (!IsCSpace(text[i]))
            return std::nullopt;
    }
    return scan.value;
}

std::string FormatFixed6(double value) {
    // Longest "%f" of a double: sign, 309 integer digits, point, six decimals.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, 6);
    return std::string(buffer.data(), result.ptr);
}
