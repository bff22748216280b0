/*
 * Maps between climate zones and the ways they are written. ReadZone folds the input and each
 * known form by the same rules and compares the results for equality, so spacing, letter case and
 * letter width do not matter but a partial name does not match. The names for output come from the
 * same table, through FormsOf.
 */
#include "checks/climate_zone.h"

#include <initializer_list>

namespace climate {

namespace {

struct ZoneForms {
    Zone zone;
    const char* name;                 // as the tables head it
    const char* shortName;            // as a message lists it
    std::initializer_list<const char*> forms; // what else a schedule or --set may write
};

const ZoneForms kZones[] = {
    {Zone::SevereColdAB, "严寒A、B区", "严寒A、B区",
     {"严寒A、B", "严寒AB区", "严寒AB", "严寒A区", "严寒A", "严寒B区", "严寒B", "严寒A/B区", "严寒A/B"}},
    {Zone::SevereColdC, "严寒C区", "严寒C区", {"严寒C"}},
    {Zone::Mild, "温和地区", "温和", {"温和", "温和区"}},
    {Zone::Cold, "寒冷地区", "寒冷", {"寒冷", "寒冷区"}},
    {Zone::HotSummerColdWinter, "夏热冬冷地区", "夏热冬冷", {"夏热冬冷", "夏热冬冷区"}},
    {Zone::HotSummerWarmWinter, "夏热冬暖地区", "夏热冬暖", {"夏热冬暖", "夏热冬暖区"}},
};

// The order in which zones are handed out and listed; a zone missing here would still be read by
// ReadZone but not appear in Zones or ZoneNames.
const Zone kZoneOrder[] = {Zone::SevereColdAB, Zone::SevereColdC, Zone::Mild,
                           Zone::Cold,         Zone::HotSummerColdWinter, Zone::HotSummerWarmWinter};

// Spaces and full-width letters aside, as a schedule writes a zone.
std::string Folded(std::string_view text) {
    std::string folded;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        // Full-width letters and the ideographic space.
        if (text.substr(i, 3) == "\xE3\x80\x80") {
            i += 3;
            continue;
        }
        // Ａ..Ｚ are U+FF21..U+FF3A (EF BC A1..BA), ａ..ｚ U+FF41..U+FF5A (EF BD 81..9A).
        if (c == 0xEF && i + 2 < text.size()) {
            // Both alphabets fold to plain capitals: Ｂ (EF BC A2) and ｂ (EF BD 82) are each one
            // past their first letter and give 'B'. A middle byte of another block leaves `first`
            // at 0, and the character is copied unchanged.
            const unsigned char middle = static_cast<unsigned char>(text[i + 1]);
            const unsigned char low = static_cast<unsigned char>(text[i + 2]);
            const unsigned char first = middle == 0xBC ? 0xA1 : middle == 0xBD ? 0x81 : 0;
            if (first != 0 && low >= first && low < first + 26) {
                folded += static_cast<char>('A' + (low - first));
                i += 3;
                continue;
            }
        }
        // Other characters are copied byte by byte. UTF-8 bytes of Chinese text are all 0x80 or
        // above, so the a to z test cannot alter them.
        folded += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        ++i;
    }
    return folded;
}

const ZoneForms& FormsOf(Zone zone) {
    for (const ZoneForms& forms : kZones) {
        if (forms.zone == zone) return forms;
    }
    // Reached only for a value with no row in kZones; the reference returned has to refer to
    // something.
    return kZones[0];
}

} // namespace

std::optional<Zone> ReadZone(std::string_view text) {
    const std::string folded = Folded(text);
    // Text that is empty or only blanks names no zone.
    if (folded.empty()) return std::nullopt;
    for (const ZoneForms& forms : kZones) {
        if (folded == Folded(forms.name)) return forms.zone;
        for (const char* form : forms.forms) {
            if (folded == Folded(form)) return forms.zone;
        }
    }
    return std::nullopt;
}

const char* ZoneName(Zone zone) {
    return FormsOf(zone).name;
}

std::span<const Zone> Zones() {
    return kZoneOrder;
}

std::string ZoneNames() {
    std::string names;
    for (const Zone zone : kZoneOrder)
        names += (names.empty() ? "" : "、") + std::string(FormsOf(zone).shortName);
    return names;
}

} // namespace climate
