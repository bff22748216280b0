/*
 * Finds the minimum COP for a unit type and capacity, names the table cell it came from and words
 * the verdict. A type index goes through Band, which picks the column; MinimumCop and TableCell
 * both start there, so the value and the cell name agree. Index 1 at 600 kW falls in band 1, which
 * gives 4.3 and 水冷/螺杆式/528~1163. The tables are constant, and no state is kept between calls.
 */
#include "checks/cop_rule.h"

#include "checks/minimum_verdict.h"
#include "frame/number.h"

namespace cop {

namespace {

struct UnitType {
    const char* text;
    bool waterCooled;
    const char* tableRow; // its row headers in Table 5.4.5
    // Water-cooled: 0 < C < 528, 528 <= C <= 1163, C > 1163. Air-cooled or evaporative:
    // C <= 50, C > 50.
    double minimum[3];
};

// Callers' type indices are positions in this array, so its order matters. The air-cooled rows
// give two values and the third becomes 0; AirCooledBand returns at most 1, so that 0 is never
// read.
const UnitType kTypes[] = {
    {"水冷-活塞式/涡旋式", true, "水冷/活塞式/涡旋式", {3.8, 4.0, 4.2}},
    {"水冷-螺杆式", true, "水冷/螺杆式", {4.1, 4.3, 4.6}},
    {"水冷-离心式", true, "水冷/离心式", {4.4, 4.7, 5.1}},
    {"风冷/蒸发冷却-活塞式/涡旋式", false, "风冷或蒸发冷却/活塞式/涡旋式", {2.4, 2.6}},
    {"风冷/蒸发冷却-螺杆式", false, "风冷或蒸发冷却/螺杆式", {2.6, 2.8}},
};

// The capacity headers of the bands in Table 5.4.5.
const char* const kWaterCooledBands[] = {"<528", "528~1163", ">1163"};
const char* const kAirCooledBands[] = {"≤50", ">50"};

// Repeats the texts of kTypes in the same order, since a span needs contiguous pointers; a row
// added there needs an entry here.
const char* const kTypeTexts[] = {kTypes[0].text, kTypes[1].text, kTypes[2].text, kTypes[3].text,
                                  kTypes[4].text};

int WaterCooledBand(double capacity) {
    if (capacity < 528)
        return 0;
    return capacity <= 1163 ? 1 : 2;
}

int AirCooledBand(double capacity) {
    return capacity <= 50 ? 0 : 1;
}

bool KnownIndex(int typeIndex) {
    return typeIndex >= 0 && typeIndex < static_cast<int>(std::size(kTypes));
}

} // namespace

std::span<const char* const> TypeTexts() {
    return kTypeTexts;
}

bool IsWaterCooled(int typeIndex) {
    return KnownIndex(typeIndex) && kTypes[typeIndex].waterCooled;
}

std::optional<int> Band(int typeIndex, double capacity) {
    if (!KnownIndex(typeIndex))
        return std::nullopt;
    if (kTypes[typeIndex].waterCooled) {
        if (capacity <= 0)
            return std::nullopt;
        return WaterCooledBand(capacity);
    }
    return AirCooledBand(capacity);
}

std::optional<double> MinimumCop(int typeIndex, double capacity) {
    const std::optional<int> band = Band(typeIndex, capacity);
    if (!band)
        return std::nullopt;
    // Having a band implies a known index, so both subscripts are in range.
    return kTypes[typeIndex].minimum[*band];
}

std::optional<std::string> TableCell(int typeIndex, double capacity) {
    const std::optional<int> band = Band(typeIndex, capacity);
    if (!band)
        return std::nullopt;
    const UnitType& type = kTypes[typeIndex];
    // The header arrays differ in length and decay to pointers here; Band chose by the same
    // waterCooled flag, so the band fits the array picked.
    return std::string(type.tableRow) + "/" +
           (type.waterCooled ? kWaterCooledBands : kAirCooledBands)[*band];
}

bool Complies(double cop, double minimum) {
    return MeetsMinimum(cop, minimum);
}

std::string VerdictText(bool complies, double minimum) {
    // Note the two commas: full-width after the number in the first, ASCII and a blank in the second.
    if (complies)
        return "性能系数限值为" + FormatFixed6(minimum) + ", 实际性能系数大于或等于限值，符合！";
    return "性能系数限值为" + FormatFixed6(minimum) + "，实际性能系数小于限值，不符合！";
}

} // namespace cop
