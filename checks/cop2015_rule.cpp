#include "checks/cop2015_rule.h"

#include <initializer_list>
#include <iterator>

#include "checks/table_limit.h"
#include "hesklor/tables/gb50189_2015_tables.h"

namespace cop2015 {

namespace {

// A type's rows of the table: its cooling and compressor as the table heads them, and its
// capacity bands.
struct TypeRows {
    const char* cooling;
    const char* compressor;
    std::initializer_list<table_limit::Band> bands;
    double variableSpeedFactor; // 1: the speed does not matter
};

using table_limit::kOpen;

// In the order of cop::TypeTexts().
const TypeRows kTypeRows[] = {
    {"水冷", "活塞式/涡旋式", {{"CC≤528", 528}}, 1},
    {"水冷", "螺杆式", {{"CC≤528", 528}, {"528<CC≤1163", 1163}, {"CC>1163", kOpen}}, 0.95},
    {"水冷", "离心式", {{"CC≤1163", 1163}, {"1163<CC≤2110", 2110}, {"CC>2110", kOpen}}, 0.93},
    {"风冷或蒸发冷却", "活塞式/涡旋式", {{"CC≤50", 50}, {"CC>50", kOpen}}, 1},
    {"风冷或蒸发冷却", "螺杆式", {{"CC≤50", 50}, {"CC>50", kOpen}}, 1},
};

} // namespace

bool SpeedMatters(int typeIndex) {
    return typeIndex >= 0 && typeIndex < static_cast<int>(std::size(kTypeRows)) &&
           kTypeRows[typeIndex].variableSpeedFactor != 1;
}

std::optional<Limit> MinimumCop(int typeIndex, double capacity, Zone zone, Speed speed) {
    if (typeIndex < 0 || typeIndex >= static_cast<int>(std::size(kTypeRows)) || !(capacity > 0)) return std::nullopt;
    const TypeRows& rows = kTypeRows[typeIndex];
    static const table_limit::Values kValues(hesklor::kTable4210);
    const std::optional<table_limit::Limit> table =
        kValues.Pick(std::string(rows.cooling) + "/" + rows.compressor, rows.bands, capacity, zone);
    if (!table) return std::nullopt; // above the last band the table has for the type
    const double factor = speed == Speed::Variable ? rows.variableSpeedFactor : 1;
    return Limit{table->minimum, factor, table->minimum * factor, table->cell};
}

} // namespace cop2015
