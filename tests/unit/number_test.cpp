/*
 * Checks ReadNumber, which turns the start of a text into a double, and FormatFixed6, which writes
 * a double with six decimals. Reading is held against listed texts that cover missing numbers,
 * overflow, underflow and rounding. Writing is compared with the C library's %f on chosen and
 * pseudo-random values. The tests share the process-wide numeric locale, so the one that changes
 * it sets "C" again at its end.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

#include "frame/number.h"

namespace {

struct ReadCase {
    const char* text;
    double expected;
};

const double kInf = std::numeric_limits<double>::infinity();

// Text that does not begin with a number gives 0.0, and reading stops at the first character that
// cannot continue the number: "  12,5" gives 12 and "2.5.1" gives 2.5. An exponent needs at least
// one digit, so "1e+" gives 1. The letter d marks an exponent as well, so "1D-2" gives 0.01.
const ReadCase kReadCases[] = {
    {"", 0.0},
    {"   ", 0.0},
    {"12", 12.0},
    {"  12,5", 12.0},
    {"\t\n\v\f\r7", 7.0},
    {"1e2", 100.0},
    {"1E2", 100.0},
    {"1d2", 100.0},
    {"1D-2", 0.01},
    {"-.5E-1", -0.05},
    {"+3.", 3.0},
    {".", 0.0},
    {"-", 0.0},
    {"+-1", 0.0},
    {"1e", 1.0},
    {"1e+", 1.0},
    {"1e-x", 1.0},
    {"2.5.1", 2.5},
    {"0x10", 0.0},
    {"inf", 0.0},
    {"-infinity", 0.0},
    {"nan", 0.0},
    {"abc", 0.0},
    {"\xE3\x80\x80" "5", 0.0},    // an ideographic space is not white space
    {"\xEF\xBC\x95", 0.0},        // a full-width digit is not a digit
    {"85%", 85.0},
    {"1e400", kInf},
    {"-1e400", -kInf},
    {"1e99999999999999999999", kInf},
    {"1e-400", 0.0},
    {"0.1", 0.1},
    {"100.0000001", 100.0000001},
    {"4.9406564584124654e-324", 4.9406564584124654e-324},
    {"1.7976931348623157e308", 1.7976931348623157e308},
    {"1.7976931348623159e308", kInf},
    {"0e999999", 0.0},
    {"000000000000000000000000000001", 1.0},
    {"0.000000000000000000000000000001e30", 1.0},
};

TEST(ReadNumber, ReadsTheLeadingNumberOnly) {
    for (const ReadCase& c : kReadCases) {
        const double value = ReadNumber(c.text);
        EXPECT_EQ(value, c.expected) << "text: \"" << c.text << "\"";
        // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign needs its own check: "-" and
        // "-infinity" must give a positive zero.
        EXPECT_EQ(std::signbit(value), std::signbit(c.expected)) << "text: \"" << c.text << "\"";
    }
}

TEST(ReadNumber, KeepsTheSignOfZero) {
    EXPECT_TRUE(std::signbit(ReadNumber("-0")));
    EXPECT_TRUE(std::signbit(ReadNumber("-1e-999")));
    EXPECT_FALSE(std::signbit(ReadNumber("-x")));
}

TEST(ReadNumber, IgnoresTheLocale) {
    // A locale with a decimal comma must not change how "1.5" reads.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
        std::setlocale(LC_NUMERIC, "German_Germany.1252") == nullptr) // its Windows name
        GTEST_SKIP() << "no German locale installed";
    EXPECT_EQ(ReadNumber("1.5"), 1.5);
    EXPECT_EQ(FormatFixed6(1.5), "1.500000");
    // Left German, the locale would also change the decimal mark that snprintf writes in later
    // tests.
    std::setlocale(LC_NUMERIC, "C");
}

TEST(ReadNumber, IsCorrectlyRoundedOnLongMantissas) {
    // Halfway between 1 and the next double, then just above it.
    EXPECT_EQ(ReadNumber("1.00000000000000011102230246251565404236316680908203125"), 1.0);
    // The tie above goes to the even neighbour, 1.0. Here only the last digit breaks the tie, so
    // no digit may be dropped.
    EXPECT_EQ(ReadNumber("1.00000000000000011102230246251565404236316680908203126"),
              std::nextafter(1.0, 2.0));
    const std::string longOne = "1." + std::string(5000, '0') + "1";
    EXPECT_EQ(ReadNumber(longOne), 1.0);
}

std::string CFormat(double value) {
    // The longest result, for the most negative double, has a sign, 309 digits, a point and 6
    // decimals: 317 characters.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%f", value);
    return buffer;
}

TEST(FormatFixed6, MatchesTheCLibraryOnAWideSample) {
    std::setlocale(LC_NUMERIC, "C");
    const double fixed[] = {0.0,        -0.0,       1.0,       -1.0,      0.5,     0.0078125,
                            0.0000005,  0.0000015,  0.0000025, 1e-7,      123456.789, 1e15,
                            1e22,       1e300,      -1e300,    1.7976931348623157e308,
                            4.9e-324,   2.5,        0.1234565, 0.1234575, 1.0 / 3};
    for (const double value : fixed)
        EXPECT_EQ(FormatFixed6(value), CFormat(value)) << value;

    // The fixed seed makes a failure repeatable with the same standard library.
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<int> exponent(-12, 30);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    for (int i = 0; i < 20000; ++i) {
        const double value = std::ldexp(mantissa(random), exponent(random));
        // ASSERT stops at the first mismatch instead of reporting up to 20000 of them.
        ASSERT_EQ(FormatFixed6(value), CFormat(value)) << value;
    }
}

TEST(FormatFixed6, ShowsInfiniteValuesAsTheCLibraryDoes) {
    EXPECT_EQ(FormatFixed6(kInf), "inf");
    EXPECT_EQ(FormatFixed6(-kInf), "-inf");
}

} // namespace
