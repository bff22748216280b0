#include "checks/cop2015_rule.h"

#include <iterator>
#include <limits>
#include <map>

#include "frame/number.h"
#include "hesklor/tables/gb50189_2015_tables.h"

namespace cop2015 {

namespace {

struct ZoneForms {
    Zone zone;
    const char* name;                 // as the table heads it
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

const Zone kZoneOrder[] = {Zone::SevereColdAB, Zone::SevereColdC, Zone::Mild,
                           Zone::Cold,         Zone::HotSummerColdWinter, Zone::HotSummerWarmWinter};

// A type's rows of the table: its cooling and compressor as the table heads them, and each
// capacity band with its upper bound (inclusive; the last one open). Bands as the table writes
// them: ≤ and <.
struct Band {
    const char* header;
    double upTo;
};
struct TypeRows {
    const char* cooling;
    const char* compressor;
    std::initializer_list<Band> bands;
    double variableSpeedFactor; // 1: the speed does not matter
};

constexpr double kOpen = std::numeric_limits<double>::infinity();

// In the order of cop::TypeTexts().
const TypeRows kTypeRows[] = {
    {"水冷", "活塞式/涡旋式", {{"CC≤528", 528}}, 1},
    {"水冷", "螺杆式", {{"CC≤528", 528}, {"528<CC≤1163", 1163}, {"CC>1163", kOpen}}, 0.95},
    {"水冷", "离心式", {{"CC≤1163", 1163}, {"1163<CC≤2110", 2110}, {"CC>2110", kOpen}}, 0.93},
    {"风冷或蒸发冷却", "活塞式/涡旋式", {{"CC≤50", 50}, {"CC>50", kOpen}}, 1},
    {"风冷或蒸发冷却", "螺杆式", {{"CC≤50", 50}, {"CC>50", kOpen}}, 1},
};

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
            const unsigned char middle = static_cast<unsigned char>(text[i + 1]);
            const unsigned char low = static_cast<unsigned char>(text[i + 2]);
            const unsigned char first = middle == 0xBC ? 0xA1 : middle == 0xBD ? 0x81 : 0;
            if (first != 0 && low >= first && low < first + 26) {
                folded += static_cast<char>('A' + (low - first));
                i += 3;
                continue;
            }
        }
        folded += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        ++i;
    }
    return folded;
}

// The table's values by their cells' names, looked up once.
std::optional<double> TableValue(const std::string& cell) {
    static const std::map<std::string, double> kValues = [] {
        std::map<std::string, double> values;
        for (const hesklor::TableCell* each : hesklor::ValueCells(hesklor::kTable4210)) {
            if (const std::optional<double> value = ReadWholeNumber(each->text))
                values.emplace(hesklor::CellName(hesklor::kTable4210, *each), *value);
        }
        return values;
    }();
    const auto found = kValues.find(cell);
    return found == kValues.end() ? std::nullopt : std::optional<double>(found->second);
}

const ZoneForms& FormsOf(Zone zone) {
    for (const ZoneForms& forms : kZones) {
        if (forms.zone == zone) return forms;
    }
    return kZones[0];
}

} // namespace

std::optional<Zone> ReadZone(std::string_view text) {
    const std::string folded = Folded(text);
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

bool SpeedMatters(int typeIndex) {
    return typeIndex >= 0 && typeIndex < static_cast<int>(std::size(kTypeRows)) &&
           kTypeRows[typeIndex].variableSpeedFactor != 1;
}

std::optional<Limit> MinimumCop(int typeIndex, double capacity, Zone zone, Speed speed) {
    if (typeIndex < 0 || typeIndex >= static_cast<int>(std::size(kTypeRows)) || !(capacity > 0)) return std::nullopt;
    const TypeRows& rows = kTypeRows[typeIndex];
    for (const Band& band : rows.bands) {
        if (!(capacity <= band.upTo)) continue;
        const std::string cell = std::string(rows.cooling) + "/" + rows.compressor + "/" + band.header + "/" + ZoneName(zone);
        const std::optional<double> table = TableValue(cell);
        if (!table) return std::nullopt;
        const double factor = speed == Speed::Variable ? rows.variableSpeedFactor : 1;
        return Limit{*table, factor, *table * factor, cell};
    }
    return std::nullopt; // above the last band the table has for the type
}

} // namespace cop2015
