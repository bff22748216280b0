/*
 * Holds the table of energy checks for each edition of the standard and the functions that judge
 * one schedule row against them. A caller picks a check by keyword and edition, then calls its
 * evaluate function with a row. Each evaluator reads its inputs through the row, which collects
 * the reasons for refusal. It stops if there is a reason, refuses values that are not finite, then
 * runs the calculation and records the verdict. Derivations supply inputs the sheet lacks, such as
 * a COP from capacity and input power. Values given for a whole sheet are tested by running the
 * same evaluators on a row that holds one value.
 */
#include "schedule/check/checks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "checks/cop2015_calculation.h"
#include "checks/cop2015_rule.h"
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
#include "hesklor/tables/gb50189_2015_tables.h"
#include "hesklor/tables/standard_table.h"
#include "schedule/check/chiller_type.h"
#include "schedule/check/columns.h"
#include "schedule/check/vocabulary.h"

namespace batch {

namespace {

// Used both for a row that fills the two columns and for two values given for the whole sheet.
constexpr char kBothLimitAndCell[] = "limit 和 cell 只能填一个";
constexpr char kNoLimit[] = "请给出 limit 或 cell";
// Also serves as a marker: GivenValueProblem compares a reason with this text to decide whether to
// add the list of cell names.
constexpr char kUnknownCell[] = "表中没有这个单元格";
constexpr char kNegativeLimit[] = "限值不能为负数";

// Drops the calculation pointer, so an invalid outcome never leads to figures that were left
// unfilled or half filled. The choices in the outcome are not touched.
void Invalid(Problem problem, Outcome& outcome) {
    outcome.status = Outcome::Status::Invalid;
    outcome.calculation = nullptr;
    outcome.problem = std::move(problem);
}

// The row must already hold a problem, because it is dereferenced without a test; the evaluators
// call this only after GetProblem() proved non-empty.
void Invalid(const Row& row, Outcome& outcome) {
    Invalid(*row.GetProblem(), outcome);
}

// The outcome keeps a pointer to the calculation, not a copy, so the calculation must live,
// unchanged, as long as the outcome is read.
void Judged(const Calculation& calculation, Outcome& outcome) {
    outcome.status = calculation.complies ? Outcome::Status::Complies : Outcome::Status::NonCompliant;
    outcome.calculation = &calculation;
    // Clears any reason left from an earlier use of the same outcome, so a judged row carries
    // none.
    outcome.problem = {};
}

// The first of these values that is infinite or not a number: no verdict rests on it.
const char* FirstNotFinite(std::initializer_list<std::pair<const char*, double>> values) {
    // The order of the list decides which column is blamed. Callers put inputs before the results
    // made from them, so an infinite input is reported under its own column rather than under a
    // result it spoils.
    for (const auto& [column, value] : values) {
        if (!std::isfinite(value)) return column;
    }
    // Null means that every listed value is finite, so callers can use the result directly as a
    // condition.
    return nullptr;
}

// How each input came to its value, in the order the calculation lists them: only a report
// writes it out.
std::vector<std::string> WrittenInputs(const Row& row, Detail detail, std::initializer_list<const char*> keys) {
    std::vector<std::string> written;
    // Below full detail the list stays empty, which saves writing out text for rows that need only
    // a verdict.
    if (detail != Detail::Full) return written;
    for (const char* key : keys)
        written.push_back(row.Written(key));
    return written;
}

// A limit together with where it came from, so that the report can cite it and an error can point
// at the cell the user filled in.
struct PickedLimit {
    double value;
    std::string source;
    // Either "limit" or "cell". The evaluators blame this column when the limit turns out not to
    // be finite.
    std::string column;
};

// The limit a row gives: a number of its own (limit) or a value cell of the table (cell).
std::optional<PickedLimit> ReadLimit(Row& row, const char* tableTitle) {
    // Returns nothing only after a reason has been left in the row. The evaluators count on that:
    // they dereference the result once GetProblem() is empty.
    const std::string limitText = row.Text("limit");
    const std::string cellName = row.Text("cell");
    // With both filled in there is no rule for which one wins, so the row is refused even if the
    // two agree.
    if (!limitText.empty() && !cellName.empty()) {
        row.Reject(kBothLimitAndCell, "cell");
        return std::nullopt;
    }
    if (!cellName.empty()) {
        const hesklor::StandardTable* table = hesklor::FindStandardTable(tableTitle);
        const hesklor::TableCell* cell = table ? hesklor::FindValueCell(*table, cellName) : nullptr;
        // Three lookups in a chain: the table by its title, the cell by its name, then the cell's
        // text as a number. A failure at any step ends in the same reason, so a cell that holds no
        // plain number counts as unknown.
        const std::optional<double> value = cell ? ReadWholeNumber(cell->text) : std::nullopt;
        if (!value) {
            row.Reject(kUnknownCell, "cell");
            return std::nullopt;
        }
        // The source is built from the table's own name for the cell, not from the text typed in
        // the row.
        return PickedLimit{*value, TableSource(tableTitle, {hesklor::CellName(*table, *cell)}),
                           "cell"};
    }
    if (limitText.empty()) {
        // Neither is filled in. The blame goes to the limit column if the row has one, otherwise
        // to cell.
        row.Reject(kNoLimit, row.Has("limit") ? "limit" : "cell");
        return std::nullopt;
    }
    const std::optional<double> value = row.Number("limit");
    if (!value) return std::nullopt;
    // Zero passes; only numbers below it are refused. This test applies to typed limits, not to
    // values taken from the table.
    if (*value < 0) {
        row.Reject(kNegativeLimit, "limit");
        return std::nullopt;
    }
    return PickedLimit{*value, kGivenSource, "limit"};
}

// Every input is read before the row is asked for a problem, and the optionals are dereferenced
// only after that. A new input must keep this order, and its reader must leave a reason in the row
// whenever it returns nothing.
void EvaluateCop(Row& row, Detail detail, Calculation& calculation, Outcome& outcome) {
    // The type text alone may not say whether the machine is water or air cooled, so the cooling
    // column is read along with it.
    const ChillerType type = ReadChillerType(row.Text("type"), row.Text("cooling"));
    if (!type.index) row.Reject(type.problem, "type");
    const auto capacity = row.Positive("capacity", cop::kNonPositiveCapacityMessage);
    const auto value = row.Positive("cop", kNotPositive);
    if (row.GetProblem()) return Invalid(row, outcome);

    if (const char* column = FirstNotFinite({{"capacity", *capacity}, {"cop", *value}}))
        return Invalid({kInvalidResultMessage, column}, outcome);
    const std::vector<std::string> written = WrittenInputs(row, detail, {"type", "capacity", "cop"});
    // A refusal by the calculation is blamed on capacity. It goes straight into the outcome and
    // not through the row.
    if (!cop::Calculate(*type.index, *capacity, *value, detail, written, calculation))
        return Invalid({cop::kNonPositiveCapacityMessage, "capacity"}, outcome);
    Judged(calculation, outcome);
    // Set only once there is a verdict, so readers of the choices should look at the status first.
    outcome.choices.type = *type.index;
}

// How a chiller's speed is written: in a 变频 column, or in its type's own words (变频离心式).
// 非变频 holds 变频: the fixed words are looked for first.
constexpr std::string_view kFixed[] = {"非变频", "不变频", "定频", "定速", "工频", "fixed", "constant speed"};
// Words are searched for inside the folded text, so a word added to either list must be spelled as
// FoldedText would give it, or it will not match.
constexpr std::string_view kVariable[] = {"变频", "变速", "vsd", "vfd", "variable", "inverter"};

// Looks for the words anywhere in the text, so 变频离心式 gives Variable. Text with none of the words
// gives nothing, which leaves the caller to decide what that means.
std::optional<cop2015::Speed> SpeedInWords(std::string_view text) {
    const std::string folded = FoldedText(text);
    const auto holds = [&](std::span<const std::string_view> words) {
        return std::any_of(words.begin(), words.end(),
                           [&](std::string_view word) { return folded.find(word) != std::string::npos; });
    };
    if (holds(kFixed)) return cop2015::Speed::Fixed;
    if (holds(kVariable)) return cop2015::Speed::Variable;
    return std::nullopt;
}

// Whether a chiller has a variable-speed drive: 是/否 as a flag is written, or 变频/定频, VSD;
// where the sheet has no such column, its type may say 变频.
std::optional<cop2015::Speed> ReadSpeed(Row& row) {
    // Without the column, only a type that says variable speed counts. A type that says 定频 gives
    // Unstated, the same as one that says nothing about speed.
    if (!row.Has("variable_speed")) {
        const std::optional<cop2015::Speed> said = SpeedInWords(row.Text("type"));
        return said == cop2015::Speed::Variable ? *said : cop2015::Speed::Unstated;
    }
    const std::string text = row.Text("variable_speed");
    // A blank cell in an existing column is Unstated too; the type's words are not consulted in
    // that case.
    if (text.empty()) return cop2015::Speed::Unstated;
    // The words are tried before the flag, because a flag that cannot be read leaves a reason in
    // the row and would refuse an answer such as 变频.
    if (const std::optional<cop2015::Speed> said = SpeedInWords(text)) return said;
    if (const std::optional<bool> flag = row.Flag("variable_speed"))
        return *flag ? cop2015::Speed::Variable : cop2015::Speed::Fixed;
    return std::nullopt; // the flag's reason stands
}

// Follows the same steps as EvaluateCop, with the climate zone as a further required input and the
// speed as an optional one.
void EvaluateCop2015(Row& row, Detail detail, Calculation& calculation, Outcome& outcome) {
    const ChillerType type = ReadChillerType(row.Text("type"), row.Text("cooling"));
    if (!type.index) row.Reject(type.problem, "type");
    const auto capacity = row.Positive("capacity", cop::kNonPositiveCapacityMessage);
    const auto value = row.Positive("cop", kNotPositive);
    const std::string zoneText = row.Text("zone");
    const std::optional<cop2015::Zone> zone = cop2015::ReadZone(zoneText);
    // A blank zone and an unknown one get different reasons, and both list the names that are
    // accepted.
    if (!zone)
        row.Reject(std::string(zoneText.empty() ? "没有填写气候区" : "气候区不明") + "（可写 " + cop2015::ZoneNames() + "）",
                   "zone");
    const std::optional<cop2015::Speed> speed = ReadSpeed(row);
    // Covers the speed as well: ReadSpeed returns nothing only when reading the flag failed, so
    // past this line the speed can be dereferenced.
    if (row.GetProblem()) return Invalid(row, outcome);

    if (const char* column = FirstNotFinite({{"capacity", *capacity}, {"cop", *value}}))
        return Invalid({kInvalidResultMessage, column}, outcome);
    const std::vector<std::string> written = WrittenInputs(row, detail, {"type", "capacity", "cop"});
    // Fails when the table has no row for this combination. The reason is reported under capacity,
    // though type and zone take part in the lookup too.
    if (!cop2015::Calculate(*type.index, *capacity, *value, *zone, *speed, detail, written, calculation))
        return Invalid({cop2015::kNoSuchRow, "capacity"}, outcome);
    Judged(calculation, outcome);
    outcome.choices.type = *type.index;
}

void EvaluateEhr(Row& row, Detail detail, Calculation& calculation, Outcome& outcome) {
    const auto shaftPower = row.Positive("shaft_power", kNotPositive);
    const auto heatLoad = row.Positive("heat_load", kNotPositive);
    const auto efficiency = row.Percentage("efficiency", ehr::kEfficiencyMessage);
    const auto deltaT = row.Positive("delta_t", kNotPositive);
    // Unlike the other inputs here, the length may be zero.
    const auto length = row.NotNegative("length");
    if (row.GetProblem()) return Invalid(row, outcome);

    // Finite inputs can still overflow when combined, so both ratios are worked out here first.
    // The efficiency is not listed by itself but enters through ehr1.
    if (const char* column = FirstNotFinite(
            {{"shaft_power", *shaftPower},
             {"heat_load", *heatLoad},
             {"delta_t", *deltaT},
             {"length", *length},
             {"ehr1", ehr::ActualRatio(*shaftPower, *heatLoad, *efficiency)},
             {"ehr2", ehr::AllowedRatio(*deltaT, *length)}}))
        return Invalid({kInvalidResultMessage, column}, outcome);
    const std::vector<std::string> written =
        WrittenInputs(row, detail, {"shaft_power", "heat_load", "efficiency", "delta_t", "length"});
    ehr::Calculate({*shaftPower, *heatLoad, *efficiency, *deltaT, *length}, detail, written, calculation);
    Judged(calculation, outcome);
}

// Works like the other evaluators, but the limit the row gives is only a starting point: the two
// flags can raise it before it is compared.
void EvaluateFan(Row& row, Detail detail, Calculation& calculation, Outcome& outcome) {
    const auto pressure = row.Positive("pressure", kNotPositive);
    const auto efficiency = row.Percentage("efficiency", fan::kEfficiencyMessage);
    const auto picked = ReadLimit(row, fan::kTableTitle);
    const auto preheatCoil = row.Flag("preheat_coil");
    const auto wetFilm = row.Flag("wet_film");
    if (row.GetProblem()) return Invalid(row, outcome);

    // The same allowances the dialog's fields show.
    const fan::Inputs inputs{*pressure,    *efficiency,
                             picked->value, picked->source,
                             *preheatCoil, ReadNumber(fan::kPreheatCoilAllowance),
                             *wetFilm,     ReadNumber(fan::kWetFilmAllowance)};
    // The limit tested below is the one after allowances. By the check's help text, a limit of
    // 0.42 with both flags set becomes 0.42 + 0.035 + 0.053 = 0.508.
    const double limit =
        fan::EffectiveLimit(inputs.pickedLimit, inputs.preheatCoil, inputs.preheatAllowance,
                            inputs.wetFilm, inputs.wetFilmAllowance);
    // A limit that is not finite is blamed on the column it was picked from, limit or cell, since
    // the raised limit has no input column of its own.
    if (const char* column = FirstNotFinite({{"pressure", *pressure},
                                             {picked->column.c_str(), limit},
                                             {"ws", fan::UnitPower(*pressure, *efficiency)}}))
        return Invalid({kInvalidResultMessage, column}, outcome);
    fan::Calculate(inputs, detail, WrittenInputs(row, detail, {"pressure", "efficiency"}), calculation);
    Judged(calculation, outcome);
    // Records the flags that went into the verdict; an invalid row returns before this point.
    outcome.choices.preheatCoil = *preheatCoil;
    outcome.choices.wetFilm = *wetFilm;
}

// The picked limit is used as it stands, with no allowances, and its source goes into the
// calculation along with it.
void EvaluateWater(Row& row, Detail detail, Calculation& calculation, Outcome& outcome) {
    const auto head = row.Positive("head", kNotPositive);
    const auto deltaT = row.Positive("delta_t", kNotPositive);
    const auto efficiency = row.Percentage("efficiency", water::kEfficiencyMessage);
    const auto picked = ReadLimit(row, water::kTableTitle);
    if (row.GetProblem()) return Invalid(row, outcome);

    if (const char* column =
            FirstNotFinite({{"head", *head},
                            {"delta_t", *deltaT},
                            {picked->column.c_str(), picked->value},
                            {"er", water::TransportRatio(*head, *deltaT, *efficiency)}}))
        return Invalid({kInvalidResultMessage, column}, outcome);
    water::Calculate({*head, *deltaT, *efficiency, picked->value, picked->source}, detail,
                     WrittenInputs(row, detail, {"head", "delta_t", "efficiency"}), calculation);
    Judged(calculation, outcome);
}

// Inputs made from others. Each in the order its formula writes it.
double Ratio(std::span<const double> v) {
    // The positions follow the key order in the derivation, here capacity then input_power: 700 kW
    // / 140 kW gives a COP of 5.
    return v[0] / v[1];
}
// Each text function mirrors the number function before it. Change the two together, or a report
// will show a formula that does not give its result.
std::string RatioText(std::span<const double> v) {
    return InputText(v[0]) + " / " + InputText(v[1]);
}

// N = ρ·g·G·H / η: G in m³/h, H in m, η in %, N in kW (ρ = 1000 kg/m³, g = 9.80665 m/s²).
double ShaftPower(std::span<const double> v) {
    // Dividing by 3600 turns m³/h into m³/s, 0.01 turns % into a fraction, and the last 1000 turns
    // W into kW. For 360 m³/h, 30 m and 75 %: 1000 × 9.80665 × 0.1 × 30 / 0.75 / 1000 = 39.2266
    // kW.
    return 1000 * 9.80665 * (v[0] / 3600) * v[1] / (v[2] * 0.01) / 1000;
}
std::string ShaftPowerText(std::span<const double> v) {
    return "1000 × 9.80665 × (" + InputText(v[0]) + " / 3600) × " + InputText(v[1]) + " / " + FractionText(v[2]) +
           " / 1000";
}

// Efficiencies in %, multiplied; one absent (NaN) counts as 100 %.
double Product(std::span<const double> v) {
    // The first value is taken without a test for NaN, so it must be a required input of the
    // derivation; only later ones may be absent.
    double product = v[0];
    for (std::size_t i = 1; i < v.size(); ++i) {
        // The result stays in %: 80 and 90 give 72, and a third value of 95 gives 68.4. If the
        // third is NaN it is skipped and 72 stands.
        if (!std::isnan(v[i])) product = product * v[i] / 100;
    }
    return product;
}
std::string ProductText(std::span<const double> v) {
    std::string text = InputText(v[0]);
    for (std::size_t i = 1; i < v.size(); ++i) {
        // Skips the same absent values as Product, so the written formula has only the factors
        // that were really used.
        if (!std::isnan(v[i])) text += " × " + InputText(v[i]) + " / 100";
    }
    return text;
}

// Names of a unit that may say its type, where the sheet has no column of it.
const Derivation kTypeFromDescription{"type", {"description"}, {}};
// Names a single source column and gives no formula, unlike the numeric derivations. Both COP
// checks list it after the description.
const Derivation kTypeFromName{"type", {"name"}, {}};

// The first text is the check's own key and the second the vocabulary term that recognises its
// column. They often match but need not: the key efficiency means motor_drive_efficiency,
// total_efficiency or pump_efficiency, depending on the check.
const CheckInput kName{"name", "name"};
const CheckInput kDescription{"description", "description"};

// The fields are filled by position, so a new member of Check must be matched in every entry. A
// required group with two keys, such as limit and cell, is met by either. Entries that leave out
// the standard at the end keep its default. The array must stay above kChecks2015, which copies
// entries 1 to 3 by index; reordering here would change which checks that list holds.
const Check kChecks[] = {
    {"cop",
     "冷水机组制冷性能系数(COP)",
     "第5.4.5条，表5.4.5",
     nullptr,
     "type         机组类型：离心式、螺杆式、活塞式、涡旋式，螺杆式等写明水冷或风冷（可在 cooling 列或\n"
     "             设备名称里），或对话框列表中的类型文字（如 水冷-螺杆式），或 0–4\n"
     "capacity     额定制冷量 (kW)，大于0\n"
     "cop          性能系数 (W/W)，大于0；没有这一列时用 制冷量 / 输入功率（input_power）",
     {{"type"}, {"capacity"}, {"cop"}},
     {"name", "description", "cooling", "input_power"},
     {kName, kDescription, {"type", "type"}, {"cooling", "cooling"}, {"capacity", "capacity"}, {"cop", "cop"},
      {"input_power", "input_power"}},
     {{"cop", {"capacity", "input_power"}, {}, &Ratio, "制冷量 / 输入功率", &RatioText}, kTypeFromDescription,
      kTypeFromName},
     {{"cop_min", "限值", &Calculation::limit}, {"margin", "余量", &Calculation::margin}},
     "COP",
     "限值",
     &EvaluateCop},
    {"ehr",
     "水泵耗电输热比(EHR)",
     "第5.2.8条",
     nullptr,
     "shaft_power  水泵在设计工况点的轴功率 N (kW)，大于0；没有这一列时用\n"
     "             ρ·g·G·H / η水泵（flow 流量、head 扬程、pump_efficiency 水泵效率）\n"
     "heat_load    建筑供热负荷 Q (kW)，大于0\n"
     "efficiency   电机和传动效率 η (%, 0–100)；或 电机效率 × 传动效率\n"
     "delta_t      设计供回水温差 Δt (℃)，大于0\n"
     "length       室外主干线总长度 ΣL (m)，不小于0",
     {{"shaft_power"}, {"heat_load"}, {"efficiency"}, {"delta_t"}, {"length"}},
     {"name", "description", "flow", "head", "pump_efficiency", "motor_efficiency", "drive_efficiency"},
     {kName,
      kDescription,
      {"shaft_power", "shaft_power"},
      {"heat_load", "heat_load"},
      {"efficiency", "motor_drive_efficiency"},
      {"delta_t", "delta_t"},
      {"length", "length"},
      {"flow", "flow"},
      {"head", "head"},
      {"pump_efficiency", "pump_efficiency"},
      {"motor_efficiency", "motor_efficiency"},
      {"drive_efficiency", "drive_efficiency"}},
     {{"shaft_power", {"flow", "head", "pump_efficiency"}, {}, &ShaftPower, "ρ·g·G·H / η", &ShaftPowerText},
      {"efficiency", {"motor_efficiency"}, {"drive_efficiency"}, &Product, "电机效率 × 传动效率", &ProductText}},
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
     "efficiency    总效率 (%, 0–100)；没有这一列时用 风机效率 × 电机效率（× 传动效率）\n"
     "limit | cell  单位风量耗功率限值 [W/(m^3/h)]，或表5.3.26的单元格，如 "
     "两管制定风量系统/办公建筑/粗效过滤\n"
     "preheat_coil  可选，是（或 1）：严寒地区增设预热盘管，限值加 0.035\n"
     "wet_film      可选，是（或 1）：使用湿膜加湿，限值加 0.053",
     {{"pressure"}, {"efficiency"}, {"limit", "cell"}},
     {"name", "description", "preheat_coil", "wet_film", "fan_efficiency", "motor_efficiency", "drive_efficiency"},
     {kName,
      kDescription,
      {"pressure", "pressure"},
      {"efficiency", "total_efficiency"},
      {"limit", "limit"},
      {"cell", "cell"},
      {"preheat_coil", "preheat_coil"},
      {"wet_film", "wet_film"},
      {"fan_efficiency", "fan_efficiency"},
      {"motor_efficiency", "motor_efficiency"},
      {"drive_efficiency", "drive_efficiency"}},
     {{"efficiency",
       {"fan_efficiency", "motor_efficiency"},
       {"drive_efficiency"},
       &Product,
       "风机效率 × 电机效率 × 传动效率",
       &ProductText}},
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
     {"name", "description"},
     {kName,
      kDescription,
      {"head", "head"},
      {"delta_t", "delta_t"},
      {"efficiency", "pump_efficiency"},
      {"limit", "limit"},
      {"cell", "cell"}},
     {},
     {{"er", "ER", &Calculation::value},
      {"er_max", "限值", &Calculation::limit},
      {"margin", "余量", &Calculation::margin}},
     "ER",
     "限值",
     &EvaluateWater},
};

// Under GB 50189-2015 the chillers are held to Table 4.2.10, by the building's climate zone (a
// value for the whole sheet, or a column) and their speed; the other three checks are 2005's.
const Check kChecks2015[] = {
    {"cop",
     "冷水机组制冷性能系数(COP)",
     "第4.2.10条，表4.2.10",
     nullptr,
     "type           机组类型：离心式、螺杆式、活塞式、涡旋式，螺杆式等写明水冷或风冷（可在 cooling 列或\n"
     "               设备名称里），或对话框列表中的类型文字（如 水冷-螺杆式），或 0–4\n"
     "capacity       名义制冷量 (kW)，大于0\n"
     "cop            性能系数 (W/W)，大于0；没有这一列时用 制冷量 / 输入功率（input_power）\n"
     "zone           气候区：严寒A、B区、严寒C区、温和、寒冷、夏热冬冷、夏热冬暖（整张表一个值时用\n"
     "               --set zone=夏热冬冷）\n"
     "variable_speed 可选，是否变频（是/否、变频/定频、VSD）：水冷变频离心式限值 ×0.93，螺杆式 ×0.95；\n"
     "               没有这一列时按定频",
     {{"type"}, {"capacity"}, {"cop"}, {"zone"}},
     {"name", "description", "cooling", "input_power", "variable_speed"},
     {kName, kDescription, {"type", "type"}, {"cooling", "cooling"}, {"capacity", "capacity"}, {"cop", "cop"},
      {"input_power", "input_power"}, {"zone", "zone"}, {"variable_speed", "variable_speed"}},
     {{"cop", {"capacity", "input_power"}, {}, &Ratio, "制冷量 / 输入功率", &RatioText}, kTypeFromDescription,
      kTypeFromName},
     {{"cop_min", "限值", &Calculation::limit}, {"margin", "余量", &Calculation::margin}},
     "COP",
     "限值",
     &EvaluateCop2015,
     hesklor::kStandard2015},
    kChecks[1],
    kChecks[2],
    kChecks[3],
};

// "表5.3.27": a table's number, the first word of its title.
std::string TableNumber(const Check& check) {
    // A check without a table gives an empty string, and a title without a blank is returned
    // whole.
    const std::string_view title = check.limitTable ? check.limitTable : "";
    return std::string(title.substr(0, title.find(' ')));
}

// The cells of a check's table by their names, for a message: "空调冷水管道、…".
std::string CellNames(const Check& check) {
    // The result is empty both when the check has no table and when its title is not found.
    const hesklor::StandardTable* table = check.limitTable ? hesklor::FindStandardTable(check.limitTable) : nullptr;
    std::string names;
    if (!table) return names;
    for (const hesklor::TableCell* cell : hesklor::ValueCells(*table))
        names += (names.empty() ? "" : "、") + hesklor::CellName(*table, *cell);
    return names;
}

} // namespace

// The spans view arrays that last as long as the program, so callers may keep pointers to the
// checks.
std::span<const Check> Checks(Standard standard) {
    if (standard == Standard::Gb2015) return kChecks2015;
    return kChecks;
}

const char* StandardName(Standard standard) {
    return standard == Standard::Gb2015 ? hesklor::kStandard2015 : kStandard2005;
}

// Looks at the standard stored in the check, not at the list it came from. The entries kChecks2015
// copies from kChecks therefore give the same answer in either list. The string_view makes this
// compare the text and not the pointers.
bool HasDialog(const Check& check) {
    return std::string_view(check.standard) == StandardName(Standard::Gb2005);
}

std::optional<Standard> ReadStandard(std::string_view text) {
    for (const Standard standard : {Standard::Gb2005, Standard::Gb2015}) {
        const std::string_view name = StandardName(standard);
        // Accepts the whole name or what follows its first hyphen, so "2015" matches a name like
        // "GB 50189-2015". With no hyphen, npos + 1 wraps to 0 and the whole name is compared
        // again. The match is exact, including case and blanks.
        if (text == name || text == name.substr(name.find('-') + 1)) return standard;
    }
    return std::nullopt;
}

// Goes from the check's key to the vocabulary term behind it; a key the check does not have gives
// null.
const Term* TermOf(const Check& check, std::string_view key) {
    for (const CheckInput& input : check.inputs) {
        if (key == input.key) return FindTerm(input.term);
    }
    return nullptr;
}

// Lets a bad value for the whole sheet be reported once, before any row is read. Returns nothing
// when the value is acceptable.
std::optional<std::string> GivenValueProblem(const Check& check, const Given& given) {
    // One row with the value in its column, read by the check's own rules.
    Layout layout;
    InputPlace place;
    place.key = given.key;
    place.from = InputPlace::From::Given;
    place.field = kGivenField;
    // The place, the value and its caption are added together, one of each, so that the single
    // place refers to the single given value.
    layout.places.push_back(place);
    layout.given.push_back(given);
    layout.givenCaptions.push_back(GivenCaption(check, given.key));
    // The record has no cells, so other required inputs are missing and the evaluation will
    // usually end as invalid. That alone says nothing about the given value.
    const table::Record empty;
    Row row(check, layout, empty);
    // Must come before evaluate, so that problems with this key are picked out from those of the
    // missing inputs.
    row.Watch(given.key);
    Calculation calculation;
    Outcome outcome;
    check.evaluate(row, Detail::Outcome, calculation, outcome);
    std::optional<Problem> problem = row.WatchedProblem();
    // Some reasons, such as that for a value that is not finite, go directly into the outcome
    // without passing through the row. They count only if they blame this key.
    if (!problem && outcome.status == Outcome::Status::Invalid && outcome.problem.column == given.key)
        problem = outcome.problem;
    if (!problem) return std::nullopt;
    // The bare reason would not tell the user what to write, so the table's number and all its
    // cell names are added.
    if (problem->reason == kUnknownCell && given.key == "cell")
        return problem->reason + "（" + TableNumber(check) + " 的单元格：" + CellNames(check) + "）";
    return problem->reason;
}

std::optional<std::string> GivenValuesProblem(const Check& check, const std::vector<Given>& given) {
    for (std::size_t i = 0; i < given.size(); ++i) {
        // Starting at i + 1 compares each pair once, and the first pair that conflicts is the one
        // reported.
        for (std::size_t j = i + 1; j < given.size(); ++j) {
            if (given[i].key == given[j].key) return "列 " + given[i].key + " 给了两次";
            // Tested after equal keys, which have their own message. The fixed text fits because
            // limit and cell are the only alternatives in the required groups above.
            if (SameColumn(check, given[i].key, given[j].key)) return kBothLimitAndCell;
        }
    }
    return std::nullopt;
}

// The same keyword can stand for different rules: "cop" leads to a different table under each
// edition. An unknown keyword gives null, which the caller must test for.
const Check* FindCheck(std::string_view keyword, Standard standard) {
    for (const Check& check : Checks(standard)) {
        if (keyword == check.keyword) return &check;
    }
    return nullptr;
}

} // namespace batch
