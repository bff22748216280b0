/*
 * Checks that ReadZone turns a zone's name, short form or padded text into a zone, and gives
 * nothing for a text that is incomplete or has extra characters. A alone and B alone both lead to
 * the joint zone.
 */
#include <gtest/gtest.h>

#include <optional>

#include "checks/climate_zone.h"

namespace {

using climate::Zone;

TEST(ClimateZone, IsReadFromItsNameOrAShortFormAndNothingElse) {
    struct Case {
        const char* text;
        std::optional<Zone> zone;
    };
    const Case cases[] = {
        {"严寒A、B区", Zone::SevereColdAB}, {"严寒A区", Zone::SevereColdAB}, {"严寒B区", Zone::SevereColdAB},
        {"严寒AB", Zone::SevereColdAB},     {"严寒ａ区", Zone::SevereColdAB}, {"严寒C", Zone::SevereColdC},
        {"严寒C区", Zone::SevereColdC},     {"温和", Zone::Mild},             {"寒冷地区", Zone::Cold},
        {" 夏热冬冷 ", Zone::HotSummerColdWinter}, {"夏热冬暖地区", Zone::HotSummerWarmWinter},
        {"", std::nullopt}, {"严寒", std::nullopt}, {"严寒D区", std::nullopt}, {"夏热", std::nullopt},
        {"寒冷地区X", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(climate::ReadZone(c.text), c.zone) << c.text;
    // What ZoneName writes, ReadZone must accept, for each zone in the list.
    for (const Zone zone : climate::Zones()) EXPECT_EQ(climate::ReadZone(climate::ZoneName(zone)), zone);
    EXPECT_EQ(climate::ZoneNames(), "严寒A、B区、严寒C区、温和、寒冷、夏热冬冷、夏热冬暖");
}

} // namespace
