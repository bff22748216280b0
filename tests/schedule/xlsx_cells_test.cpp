// What a workbook cell's stored value reads as.
#include <gtest/gtest.h>

#include "schedule/read/xlsx_cells.h"
#include "frame/number.h"

namespace {

TEST(XlsxCells, DateFormatsAreToldFromNumberFormats) {
    // The false rows put date letters where they must not count: quoted in " m", escaped as \m, or
    // inside brackets as the d of [Red]. The bracketed h of [h]:mm:ss still makes a date format.
    const std::pair<const char*, bool> codes[] = {
        {"yyyy-mm-dd", true},
        {"yyyy\"年\"m\"月\"d\"日\"", true},
        {"[$-F800]dddd, mmmm dd, yyyy", true},
        {"h:mm AM/PM", true},
        {"[h]:mm:ss", true},
        {"General", false},
        {"0.00", false},
        {"#,##0.00\" m\"", false},
        {"0.0\\m", false},
        {"[Red]0.00;[Blue]-0.00", false},
        {"[$¥-804]#,##0.00", false},
        {"0.00E+00", false},
        {"_(* #,##0_);_(* (#,##0)", false},
        {"@", false},
    };
    for (const auto& [code, date] : codes)
        EXPECT_EQ(xlsx::IsDateFormatCode(code), date) << code;
    for (const int id : {14, 22, 31, 45, 57})
        EXPECT_TRUE(xlsx::IsBuiltInDateFormat(id)) << id;
    for (const int id : {0, 2, 10, 11, 37, 49})
        EXPECT_FALSE(xlsx::IsBuiltInDateFormat(id)) << id;
}

TEST(XlsxCells, SerialDatesReadAsTheirCalendarDates) {
    // The whole part counts days and the fraction is the time of day: 0.354166666666667 of 24
    // hours is 8.5, so 08:30:00 with no date. The 1904 count begins at 0 and runs 1462 days behind
    // the other, as 45366 - 43904 shows.
    const std::tuple<double, bool, const char*> dates[] = {
        {1, false, "1900-01-01"},
        {59, false, "1900-02-28"},
        {60, false, "1900-02-29"}, // the day Excel counts
        {61, false, "1900-03-01"},
        {45366, false, "2024-03-15"},
        {45366.5, false, "2024-03-15 12:00:00"},
        {0.354166666666667, false, "08:30:00"},
        {0, true, "1904-01-01"},
        {43904, true, "2024-03-15"},
        {-1, false, "########"},
    };
    for (const auto& [serial, date1904, text] : dates)
        EXPECT_EQ(xlsx::DateText(serial, date1904), text) << serial;
}

TEST(XlsxCells, NumbersKeepEveryBitAndStringsTheirEscapes) {
    // Some of these values need 17 digits, so the text is read back and compared rather than
    // spelled out.
    for (const double value : {0.1 + 0.2, 4.1, 1e-7, 123456789012345678.0, -0.0, 5e-324}) {
        const auto read = ReadWholeNumber(xlsx::NumberText(value));
        ASSERT_TRUE(read) << xlsx::NumberText(value);
        EXPECT_EQ(*read, value);
    }
    EXPECT_EQ(xlsx::NumberText(4.1), "4.1");
    EXPECT_EQ(xlsx::Unescaped("a_x000D__x000A_b_x4E2D_"), "a\r\nb中");
    // Two hex digits are too few for an escape, so _x00_ stays as it is, while _x005F_ stands for
    // the underscore itself.
    EXPECT_EQ(xlsx::Unescaped("_x00_ _x005F_"), "_x00_ _");
}

} // namespace
