#include <gtest/gtest.h>

#include <string>

#include "schedule/text/escape.h"

namespace {

TEST(ShowText, KeepsOneProblemOnOneLine) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"水冷-螺杆式 12,5", "水冷-螺杆式 12,5"},
        {"600\nfake.csv:99:cop: forged", "600\\nfake.csv:99:cop: forged"},
        {"a\r\n\tb", "a\\r\\n\\tb"},
        {"\x1b[2J\x07", "\\x1b[2J\\x07"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x7f", "\\x7f"},
        {"\xc2\x85 \xc2\x9b", "\\u0085 \\u009b"}, // C1: next line, control sequence introducer
        {"a\xe2\x80\xa8"
         "b\xe2\x80\xae"
         "c",
         "a\\u2028b\\u202ec"}, // line separator, right-to-left override
        {"6\xff"
         "00",
         "6\\xff00"},
        {"\xc0\xaf", "\\xc0\\xaf"},               // an overlong '/'
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},      // a surrogate
        {"ends \xe6\xb0", "ends \\xe6\\xb0"},     // cut off inside a character
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"}, // four bytes, fine
    };
    for (const Case& c : cases)
        EXPECT_EQ(batch::ShowText(c.text), c.shown);
}

TEST(ShowText, CutsLongTextBetweenCharacters) {
    EXPECT_EQ(batch::ShowText(std::string(80, 'x')), std::string(80, 'x'));
    EXPECT_EQ(batch::ShowText(std::string(81, 'x')), std::string(80, 'x') + "…");

    std::string chinese;
    for (int i = 0; i < 100; ++i)
        chinese += "水";
    std::string cut;
    for (int i = 0; i < 80; ++i)
        cut += "水";
    EXPECT_EQ(batch::ShowText(chinese), cut + "…");
    // An escape is not split either: it counts as the characters it shows.
    EXPECT_EQ(batch::ShowText(std::string(78, 'x') + "\x1b"), std::string(78, 'x') + "…");
}

} // namespace
