// ReadNumber against an independent model of the leading-number rule: a small scanner that cuts
// the leading number out of the text, maps the exponent letters d/D to e and hands it to the C
// library's strtod in the C locale. Any difference, or a crash, is a failure. ReadWholeNumber
// must take exactly the texts whose leading number is followed by white space only, with the
// same value; the value's "%f" text is also compared with the C library's.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "frame/number.h"

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// `end`: just past the leading number, where there is one.
double ModelRead(std::string_view text, std::size_t& end) {
    enum class State { Space, Sign, Mantissa, ExponentLetter, ExponentSign, ExponentDigits, Done };
    std::string number;     // what strtod gets
    std::string exponent;   // held back until it has a digit
    bool mantissaDigit = false;
    bool point = false;
    State state = State::Space;
    for (std::size_t i = 0; i <= text.size() && state != State::Done; ++i) {
        const char c = i < text.size() ? text[i] : '\0';
        switch (state) {
        case State::Space:
            if (IsSpace(c))
                break;
            state = State::Sign;
            [[fallthrough]];
        case State::Sign:
            state = State::Mantissa;
            if (c == '+' || c == '-') {
                number += c;
                break;
            }
            [[fallthrough]];
        case State::Mantissa:
            if (IsDigit(c)) {
                number += c;
                mantissaDigit = true;
                end = i + 1;
            } else if (c == '.' && !point) {
                number += c;
                point = true;
                end = i + 1;
            } else if (mantissaDigit && (c == 'e' || c == 'E' || c == 'd' || c == 'D')) {
                exponent = "e";
                state = State::ExponentLetter;
            } else {
                state = State::Done;
            }
            break;
        case State::ExponentLetter:
            if (c == '+' || c == '-') {
                exponent += c;
                state = State::ExponentSign;
                break;
            }
            [[fallthrough]];
        case State::ExponentSign:
            if (!IsDigit(c)) {
                state = State::Done;
                break;
            }
            state = State::ExponentDigits;
            [[fallthrough]];
        case State::ExponentDigits:
            if (IsDigit(c)) {
                exponent += c;
                end = i + 1;
            } else {
                number += exponent;
                state = State::Done;
            }
            break;
        case State::Done:
            break;
        }
    }
    if (!mantissaDigit) {
        end = 0;
        return 0.0;
    }
    return std::strtod(number.c_str(), nullptr);
}

[[noreturn]] void Fail(const char* what, std::string_view text, double ours, double model) {
    std::fprintf(stderr, "%s for \"%.*s\": ours %.17g, model %.17g\n", what, static_cast<int>(text.size()),
                 text.data(), ours, model);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t end = 0;
    const double ours = ReadNumber(text);
    const double model = ModelRead(text, end);
    if (std::isnan(ours) || std::memcmp(&ours, &model, sizeof ours) != 0)
        Fail("ReadNumber differs", text, ours, model);

    bool whole = end > 0;
    for (std::size_t i = end; whole && i < text.size(); ++i)
        whole = IsSpace(text[i]);
    double read = 0;
    if (ReadWholeNumber(text, read) != whole)
        Fail(whole ? "ReadWholeNumber refuses a number" : "ReadWholeNumber takes no number", text,
             read, model);
    if (whole && std::memcmp(&read, &model, sizeof read) != 0)
        Fail("ReadWholeNumber differs", text, read, model);

    char expected[512];
    std::snprintf(expected, sizeof expected, "%f", ours);
    if (FormatFixed6(ours) != expected)
        Fail("FormatFixed6 differs", text, ours, ours);
    return 0;
}
