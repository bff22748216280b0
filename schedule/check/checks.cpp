#include "schedule/check/checks.h"

#include <cmath>
#include <utility>

#include "checks/cop_calculation.h"
#include "checks/cop_rule.h"
#include "checks/ehr_calculation.h"
#include "checks/ehr_rule.h"
#include "checks/fan_calculation.h"
#include "checks/fan_rule.h"
#include "checks/water_calculation.h"
#include "checks/water_rule.h"
#include "frame/messages.h"
#include "frame/number.h"
#include "hesklor/tables/standard_table.h"

namespace batch {

namespace {

constexpr char kBothLimitAndCell[] = "limit 和 cell 只能填一个";
constexpr char kNoLimit[] = "请给出 limit 或 cell";
constexpr char kUnknownCell[] = "表中没有这个单元格";
constexpr char kNegativeLimit[] = "限值不能为负数";

Outcome Invalid(Problem problem) {
    Outcome outcome;
    outcome.problem = std::move(problem);
    return outcome;
}

Outcome Invalid(const Row& row) {
    return Invalid(*row.GetProblem());
}

Outcome Judged(Calculation calculation) {
    const auto status =
        calculation.complies ? Outcome::Status::Complies : Outcome::Status::NonCompliant;
    return {status, std::move(calculation), {}};
}

// The first of these values that is infinite or not a number: no verdict rests on it.
const char* FirstNotFinite(std::initializer_list<std::pair<const char*, double>> values) {
    for (const auto& [column, value] : values) {
        if (!std::isfinite(value)) return column;
    }
    return nullptr;
}

struct PickedLimit {
    double value;
    std::string source;
    std::string column;
};

// The limit a row gives: a number of its own (limit) or a value cell of the table (cell).
std::optional<PickedLimit> ReadLimit(Row& row, const char* tableTitle) {
    const std::string limitText = row.Text("limit");
    const std::string cellName = row.Text("cell");
    if (!limitText.empty() && !cellName.empty()) {
        row.Reject(kBothLimitAndCell, "cell");
        return std::nullopt;
    }
    if (!cellName.empty()) {
        const hesklor::StandardTable* table = hesklor::FindStandardTable(tableTitle);
        const hesklor::TableCell* cell = table ? hesklor::FindValueCell(*table, cellName) : nullptr;
        const std::optional<double> value = cell ? ReadWholeNumber(cell->text) : std::nullopt;
        if (!value) {
            row.Reject(kUnknownCell, "cell");
            return std::nullopt;
        }
        return PickedLimit{*value, TableSource(tableTitle, {hesklor::CellName(*table, *cell)}),
                           "cell"};
    }
    if (limitText.empty()) {
        row.Reject(kNoLimit, row.Has("limit") ? "limit" : "cell");
        return std::nullopt;
    }
    const std::optional<double> value = row.Number("limit");
    if (!value) return std::nullopt;
    return PickedLimit{*value, kGivenSource, "limit"};
}

Outcome EvaluateCop(Row& row, Detail detail) {
    const std::string typeText = row.Text("type");
    int typeIndex = -1;
    const auto texts = cop::TypeTexts();
    for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
        if (typeText == std::to_string(i) || typeText == texts[static_cast<std::size_t>(i)])
            typeIndex = i;
    }
    if (typeIndex < 0) row.Reject(cop::kUnknownTypeText, "type");
    const auto capacity = row.Positive("capacity", cop::kNonPositiveCapacityMessage);
    const auto value = row.Positive("cop", kNotPositive);
    if (row.GetProblem()) return Invalid(row);

    if (const char* column = FirstNotFinite({{"capacity", *capacity}, {"cop", *value}}))
        return Invalid({kInvalidResultMessage, column});
    std::optional<Calculation> calculation = cop::Calculate(typeIndex, *capacity, *value, detail);
    if (!calculation) return Invalid({cop::kNonPositiveCapacityMessage, "capacity"});
    return Judged(std::move(*calculation));
}

Outcome EvaluateEhr(Row& row, Detail detail) {
    const auto shaftPower = row.Positive("shaft_power", kNotPositive);
    const auto heatLoad = row.Positive("heat_load", kNotPositive);
    const auto efficiency = row.Percentage("efficiency", ehr::kEfficiencyMessage);
    const auto deltaT = row.Positive("delta_t", kNotPositive);
    const auto length = row.NotNegative("length");
    if (row.GetProblem()) return Invalid(row);

    if (const char* column = FirstNotFinite(
            {{"shaft_power", *shaftPower},
             {"heat_load", *heatLoad},
             {"delta_t", *deltaT},
             {"length", *length},
             {"ehr1", ehr::ActualRatio(*shaftPower, *heatLoad, *efficiency)},
             {"ehr2", ehr::AllowedRatio(*deltaT, *length)}}))
        return Invalid({kInvalidResultMessage, column});
    return Judged(
        ehr::Calculate({*shaftPower, *heatLoad, *efficiency, *deltaT, *length}, detail));
}

Outcome EvaluateFan(Row& row, Detail detail) {
    const auto pressure = row.Positive("pressure", kNotPositive);
    const auto efficiency = row.Percentage("efficiency", fan::kEfficiencyMessage);
    const auto picked = ReadLimit(row, fan::kTableTitle);
    const auto preheatCoil = row.Flag("preheat_coil");
    const auto wetFilm = row.Flag("wet_film");
    if (row.GetProblem()) return Invalid(row);
    if (picked->value < 0) return Invalid({kNegativeLimit, picked->column});

    // The same allowances the dialog's fields show.
    const fan::Inputs inputs{*pressure,    *efficiency,
                             picked->value, picked->source,
                             *preheatCoil, ReadNumber(fan::kPreheatCoilAllowance),
                             *wetFilm,     ReadNumber(fan::kWetFilmAllowance)};
    const double limit =
        fan::EffectiveLimit(inputs.pickedLimit, inputs.preheatCoil, inputs.preheatAllowance,
                            inputs.wetFilm, inputs.wetFilmAllowance);
    if (const char* column = FirstNotFinite({{"pressure", *pressure},
                                             {picked->column.c_str(), limit},
                                             {"ws", fan::UnitPower(*pressure, *efficiency)}}))
        return Invalid({kInvalidResultMessage, column});
    return Judged(fan::Calculate(inputs, detail));
}

Outcome EvaluateWater(Row& row, Detail detail) {
    const auto head = row.Positive("head", kNotPositive);
    const auto deltaT = row.Positive("delta_t", kNotPositive);
    const auto efficiency = row.Percentage("efficiency", water::kEfficiencyMessage);
    const auto picked = ReadLimit(row, water::kTableTitle);
    if (row.GetProblem()) return Invalid(row);
    if (picked->value < 0) return Invalid({kNegativeLimit, picked->column});

    if (const char* column =
            FirstNotFinite({{"head", *head},
                            {"delta_t", *deltaT},
                            {picked->column.c_str(), picked->value},
                            {"er", water::TransportRatio(*head, *deltaT, *efficiency)}}))
        return Invalid({kInvalidResultMessage, column});
    return Judged(
        water::Calculate({*head, *deltaT, *efficiency, picked->value, picked->source}, detail));
}

const Check kChecks[] = {
    {"cop",
     "冷水机组制冷性能系数(COP)",
     "第5.4.5条，表5.4.5",
     nullptr,
     "type       机组类型：0–4，或对话框列表中的类型文字（如 水冷-螺杆式）\n"
     "capacity   额定制冷量 (kW)，大于0\n"
     "cop        性能系数 (W/W)，大于0",
     {{"type"}, {"capacity"}, {"cop"}},
     {"name"},
     {{"cop_min", "限值", &Calculation::limit}, {"margin", "余量", &Calculation::margin}},
     "COP",
     "限值",
     &EvaluateCop},
    {"ehr",
     "水泵耗电输热比(EHR)",
     "第5.2.8条",
     nullptr,
     "shaft_power  水泵在设计工况点的轴功率 N (kW)，大于0\n"
     "heat_load    建筑供热负荷 Q (kW)，大于0\n"
     "efficiency   电机和传动效率 η (%, 0–100)\n"
     "delta_t      设计供回水温差 Δt (℃)，大于0\n"
     "length       室外主干线总长度 ΣL (m)，不小于0",
     {{"shaft_power"}, {"heat_load"}, {"efficiency"}, {"delta_t"}, {"length"}},
     {"name"},
     {{"ehr1", "EHR1", &Calculation::value},
      {"ehr2", "EHR2", &Calculation::limit},
      {"margin", "余量", &Calculation::margin}},
     "EHR1",
     "EHR2",
     &EvaluateEhr},
    {"fan",
     "风机单位风量耗功率限值",
     "第5.3.26条，表5.3.26",
     fan::kTableTitle,
     "pressure      风机全压值 (Pa)，大于0\n"
     "efficiency    总效率 (%, 0–100)\n"
     "limit | cell  单位风量耗功率限值 [W/(m^3/h)]，或表5.3.26的单元格，如 "
     "两管制定风量系统/办公建筑/粗效过滤\n"
     "preheat_coil  可选，1：严寒地区增设预热盘管，限值加 0.035\n"
     "wet_film      可选，1：使用湿膜加湿，限值加 0.053",
     {{"pressure"}, {"efficiency"}, {"limit", "cell"}},
     {"name", "preheat_coil", "wet_film"},
     {{"ws", "Ws", &Calculation::value},
      {"ws_limit", "限值", &Calculation::limit},
      {"margin", "余量", &Calculation::margin}},
     "Ws",
     "限值",
     &EvaluateFan},
    {"water",
     "水系统输送能效比",
     "第5.3.27条，表5.3.27",
     water::kTableTitle,
     "head          水泵设计扬程 H (m)，大于0\n"
     "delta_t       供回水温差 Δt (℃)，大于0\n"
     "efficiency    水泵设计点效率 η (%, 0–100)\n"
     "limit | cell  最大输送能效比，或表5.3.27的单元格，如 空调冷水管道、两管制热水管道/严寒地区",
     {{"head"}, {"delta_t"}, {"efficiency"}, {"limit", "cell"}},
     {"name"},
     {{"er", "ER", &Calculation::value},
      {"er_max", "限值", &Calculation::limit},
      {"margin", "余量", &Calculation::margin}},
     "ER",
     "限值",
     &EvaluateWater},
};

} // namespace

std::span<const Check> Checks() {
    return kChecks;
}

std::optional<std::string> GivenValueProblem(const Check& check, const Given& given) {
    // One row with the value in its column, read by the check's own rules up to that column.
    ColumnIndex columns;
    columns.Add(given.key, kGivenField);
    const table::Record empty;
    Row row(columns, empty, std::span<const Given>(&given, 1));
    if (given.key == "cell" && check.limitTable)
        ReadLimit(row, check.limitTable);
    else if (given.key == "preheat_coil" || given.key == "wet_film")
        row.Flag(given.key);
    else if (given.key == "type")
        EvaluateCop(row, Detail::Outcome);
    else if (given.key != "name")
        row.Number(given.key);
    if (const auto& problem = row.GetProblem(); problem && problem->column == given.key)
        return problem->reason;
    return std::nullopt;
}

const Check* FindCheck(std::string_view keyword) {
    for (const Check& check : kChecks) {
        if (keyword == check.keyword) return &check;
    }
    return nullptr;
}

} // namespace batch
