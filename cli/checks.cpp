/*
 * Turns one row into an outcome for each of four checks, and lists those checks in a table that
 * ties keyword, help and columns to an evaluator. The evaluators share one path: read the cells
 * through Row, stop if the row has recorded a problem, compute, refuse numbers that are not
 * finite, then compare and build the result. The optionals that Row returns are dereferenced after
 * the problem test, so that test must stay between reading and computing. The formulas and the
 * texts of the verdicts come from the rule headers.
 */
#include "cli/checks.h"

#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <utility>

#include "checks/cop_rule.h"
#include "checks/ehr_rule.h"
#include "checks/fan_rule.h"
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

// Status is left at its default, Invalid, and the values stay empty. The batch checker fills in
// blanks for them later.
Outcome Invalid(Problem problem) {
    Outcome outcome;
    outcome.verdict = kInvalidVerdict;
    outcome.problem = std::move(problem);
    return outcome;
}

// Requires a row that has recorded a problem, because the result of GetProblem is dereferenced
// untested.
Outcome Invalid(const Row& row) {
    return Invalid(*row.GetProblem());
}

// The values are written out by position, so callers must pass them in the order and number of the
// check's resultColumns in kChecks.
Outcome Judged(bool complies, std::vector<std::string> values, std::string verdict,
               std::string source) {
    return {complies ? Outcome::Status::Complies : Outcome::Status::NonCompliant,
            std::move(values),
            std::move(verdict),
            std::move(source),
            {}};
}

// The first of these values that is infinite or not a number: no verdict rests on it.
const char* FirstNotFinite(std::initializer_list<std::pair<const char*, double>> values) {
    // The order of the list decides which column is blamed. Callers put inputs before computed
    // values, so an infinite shaft_power is named itself rather than the ehr1 it spoils.
    for (const auto& [column, value] : values) {
        if (!std::isfinite(value)) return column;
    }
    return nullptr;
}

std::string Fixed(double value) {
    return FormatFixed6(value);
}

// "表5.3.26" of "表5.3.26 风机的单位风量耗功率限值 [W/(m^3/h)]".
std::string TableNumber(const char* title) {
    // A title without a space is returned whole, because substr accepts npos as a length.
    const std::string_view text(title);
    return std::string(text.substr(0, text.find(' ')));
}

// The column records which cell supplied the value, so that a later rejection of the limit points
// at limit or cell as the row used it.
struct PickedLimit {
    double value;
    std::string source;
    std::string column;
};

// The limit a row gives: a number of its own (limit) or a value cell of the table (cell).
std::optional<PickedLimit> ReadLimit(Row& row, const char* tableTitle) {
    // Callers dereference the result once the row shows no problem, so every empty return here has
    // to go with a problem recorded on the row.
    const std::string limitText = row.Text("limit");
    const std::string cellName = row.Text("cell");
    if (!limitText.empty() && !cellName.empty()) {
        row.Reject(kBothLimitAndCell, "cell");
        return std::nullopt;
    }
    if (!cellName.empty()) {
        // An unknown table, an unknown cell and a cell whose text is not a number all end in the
        // same rejection below.
        const hesklor::StandardTable* table = hesklor::FindStandardTable(tableTitle);
        const hesklor::TableCell* cell = table ? hesklor::FindValueCell(*table, cellName) : nullptr;
        const std::optional<double> value = cell ? ReadWholeNumber(cell->text) : std::nullopt;
        if (!value) {
            row.Reject(kUnknownCell, "cell");
            return std::nullopt;
        }
        return PickedLimit{*value, TableNumber(tableTitle) + " " + cellName, "cell"};
    }
    if (limitText.empty()) {
        // The header needs just one of the two columns, so the message names limit if the file has
        // it and cell otherwise.
        row.Reject(kNoLimit, row.Has("limit") ? "limit" : "cell");
        return std::nullopt;
    }
    const std::optional<double> value = row.Number("limit");
    if (!value) return std::nullopt;
    return PickedLimit{*value, kGivenSource, "limit"};
}

// The type may be given as an index or as the list text, compared exactly: "2" selects index 2,
// while "02" matches no index.
Outcome EvaluateCop(Row& row) {
    const std::string typeText = row.Text("type");
    int typeIndex = -1;
    const auto texts = cop::TypeTexts();
    for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
        if (typeText == std::to_string(i) || typeText == texts[static_cast<std::size_t>(i)])
            typeIndex = i;
    }
    // Reading goes on after a rejection. The negative index is never used, because the problem
    // test below returns first.
    if (typeIndex < 0) row.Reject(cop::kUnknownTypeText, "type");
    const auto capacity = row.Positive("capacity", cop::kNonPositiveCapacityMessage);
    const auto value = row.Positive("cop", kNotPositive);
    if (row.GetProblem()) return Invalid(row);

    // Both arguments are valid from here on. A missing minimum is reported against capacity, as
    // the type has already been matched.
    const std::optional<double> minimum = cop::MinimumCop(typeIndex, *capacity);
    if (!minimum) return Invalid({cop::kNonPositiveCapacityMessage, "capacity"});
    if (const char* column = FirstNotFinite({{"capacity", *capacity}, {"cop", *value}}))
        return Invalid({kInvalidResultMessage, column});

    // The table cell of that type and band, as the viewer names it.
    static const char* const kTypeRows[] = {"水冷/活塞式/涡旋式", "水冷/螺杆式", "水冷/离心式",
                                            "风冷或蒸发冷却/活塞式/涡旋式",
                                            "风冷或蒸发冷却/螺杆式"};
    // The first row holds the three water-cooled bands and the second the two others, with an
    // empty filler to square the array. Type 1 in band 1 gives the source "表5.4.5
    // 水冷/螺杆式/528~1163".
    static const char* const kBands[2][3] = {{"<528", "528~1163", ">1163"}, {"≤50", ">50", ""}};
    // Relies on MinimumCop having accepted the same type and capacity above.
    const int band = *cop::Band(typeIndex, *capacity);
    const std::string cell = std::string(kTypeRows[typeIndex]) + "/" +
                             kBands[cop::IsWaterCooled(typeIndex) ? 0 : 1][band];

    // The comparison uses the numbers before they are formatted. The limit is a minimum here, so
    // the margin is value less limit: 4.5 against 4.3 gives 0.2. The other three checks have a
    // maximum and subtract the other way round.
    const bool complies = cop::Complies(*value, *minimum);
    return Judged(complies, {Fixed(*minimum), Fixed(*value - *minimum)},
                  cop::VerdictText(complies, *minimum), "表5.4.5 " + cell);
}

// The source of an EHR limit, by its α; α has three values, so each text is made once.
const std::string& EhrSource(double alpha) {
    // Map nodes do not move when others are inserted, so the returned reference stays valid for
    // later calls.
    static std::map<double, std::string> made;
    // Indexing inserts an empty string for a new α, and that emptiness marks a text still to be
    // made.
    std::string& text = made[alpha];
    if (text.empty()) {
        std::array<char, 32> digits{};
        // Without a precision, to_chars writes the shortest digits that read back as the same
        // double, so 0.5 appears as "0.5" with no trailing zeros.
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), alpha).ptr;
        text = "GB 50189-2005 第5.2.8条 EHR2 公式，α=" + std::string(digits.data(), end);
    }
    return text;
}

// The five inputs are read before the problem test. Both ratios are then checked for finiteness
// along with the inputs, since finite inputs can still overflow in a division or product.
Outcome EvaluateEhr(Row& row) {
    const auto shaftPower = row.Positive("shaft_power", kNotPositive);
    const auto heatLoad = row.Positive("heat_load", kNotPositive);
    const auto efficiency = row.Percentage("efficiency", ehr::kEfficiencyMessage);
    const auto deltaT = row.Positive("delta_t", kNotPositive);
    const auto length = row.NotNegative("length");
    if (row.GetProblem()) return Invalid(row);

    const double actual = ehr::ActualRatio(*shaftPower, *heatLoad, *efficiency);
    const double allowed = ehr::AllowedRatio(*deltaT, *length);
    if (const char* column = FirstNotFinite({{"shaft_power", *shaftPower},
                                             {"heat_load", *heatLoad},
                                             {"delta_t", *deltaT},
                                             {"length", *length},
                                             {"ehr1", actual},
                                             {"ehr2", allowed}}))
        return Invalid({kInvalidResultMessage, column});

    const bool complies = ehr::Complies(actual, allowed);
    return Judged(complies, {Fixed(actual), Fixed(allowed), Fixed(allowed - actual)},
                  complies ? ehr::kCompliantText : ehr::kNonCompliantText,
                  EhrSource(ehr::Alpha(*length)));
}

Outcome EvaluateFan(Row& row) {
    const auto pressure = row.Positive("pressure", kNotPositive);
    const auto efficiency = row.Percentage("efficiency", fan::kEfficiencyMessage);
    const auto picked = ReadLimit(row, fan::kTableTitle);
    const auto preheatCoil = row.Flag("preheat_coil");
    const auto wetFilm = row.Flag("wet_film");
    if (row.GetProblem()) return Invalid(row);
    // This must follow the problem test, which ensures that a limit was picked. A limit of zero
    // passes.
    if (picked->value < 0) return Invalid({kNegativeLimit, picked->column});

    // The same allowances the dialog's fields show.
    const double limit =
        fan::EffectiveLimit(picked->value, *preheatCoil, ReadNumber(fan::kPreheatCoilAllowance),
                            *wetFilm, ReadNumber(fan::kWetFilmAllowance));
    const double unitPower = fan::UnitPower(*pressure, *efficiency);
    // The limit is tested with its allowances included but blamed on the column it was picked
    // from.
    if (const char* column = FirstNotFinite(
            {{"pressure", *pressure}, {picked->column.c_str(), limit}, {"ws", unitPower}}))
        return Invalid({kInvalidResultMessage, column});

    // Each allowance that was applied is appended, so the source shows how the limit was put
    // together from its base.
    std::string source = picked->source;
    if (*preheatCoil) source += std::string(" + ") + fan::kPreheatCoilAllowance;
    if (*wetFilm) source += std::string(" + ") + fan::kWetFilmAllowance;
    const bool complies = fan::Complies(unitPower, limit);
    return Judged(complies, {Fixed(unitPower), Fixed(limit), Fixed(limit - unitPower)},
                  complies ? fan::kCompliantText : fan::kNonCompliantText, source);
}

// Works as the fan check does but without allowances: the picked limit is compared, shown and
// named as it stands.
Outcome EvaluateWater(Row& row) {
    const auto head = row.Positive("head", kNotPositive);
    const auto deltaT = row.Positive("delta_t", kNotPositive);
    const auto efficiency = row.Percentage("efficiency", water::kEfficiencyMessage);
    const auto picked = ReadLimit(row, water::kTableTitle);
    if (row.GetProblem()) return Invalid(row);
    if (picked->value < 0) return Invalid({kNegativeLimit, picked->column});

    const double ratio = water::TransportRatio(*head, *deltaT, *efficiency);
    if (const char* column = FirstNotFinite({{"head", *head},
                                             {"delta_t", *deltaT},
                                             {picked->column.c_str(), picked->value},
                                             {"er", ratio}}))
        return Invalid({kInvalidResultMessage, column});

    const bool complies = water::Complies(ratio, picked->value);
    return Judged(complies, {Fixed(ratio), Fixed(picked->value), Fixed(picked->value - ratio)},
                  complies ? water::kCompliantText : water::kNonCompliantText, picked->source);
}

// Each inner group of required columns is satisfied by any one of its names, so {"limit", "cell"}
// asks for either. Column names must be in lower case, because ReadHeader lowers the header before
// matching. A result name must not equal an input name of the same check, or that input would be
// taken for an old result and dropped.
const Check kChecks[] = {
    {"cop",
     "冷水机组制冷性能系数(COP)",
     "第5.4.5条，表5.4.5",
     "type       机组类型：0–4，或对话框列表中的类型文字（如 水冷-螺杆式）\n"
     "capacity   额定制冷量 (kW)，大于0\n"
     "cop        性能系数 (W/W)，大于0",
     {{"type"}, {"capacity"}, {"cop"}},
     {"name"},
     {"cop_min", "margin"},
     &EvaluateCop},
    {"ehr",
     "水泵耗电输热比(EHR)",
     "第5.2.8条",
     "shaft_power  水泵在设计工况点的轴功率 N (kW)，大于0\n"
     "heat_load    建筑供热负荷 Q (kW)，大于0\n"
     "efficiency   电机和传动效率 η (%, 0–100)\n"
     "delta_t      设计供回水温差 Δt (℃)，大于0\n"
     "length       室外主干线总长度 ΣL (m)，不小于0",
     {{"shaft_power"}, {"heat_load"}, {"efficiency"}, {"delta_t"}, {"length"}},
     {"name"},
     {"ehr1", "ehr2", "margin"},
     &EvaluateEhr},
    {"fan",
     "风机单位风量耗功率限值",
     "第5.3.26条，表5.3.26",
     "pressure      风机全压值 (Pa)，大于0\n"
     "efficiency    总效率 (%, 0–100)\n"
     "limit | cell  单位风量耗功率限值 [W/(m^3/h)]，或表5.3.26的单元格，如 "
     "两管制定风量系统/办公建筑/粗效过滤\n"
     "preheat_coil  可选，1：严寒地区增设预热盘管，限值加 0.035\n"
     "wet_film      可选，1：使用湿膜加湿，限值加 0.053",
     {{"pressure"}, {"efficiency"}, {"limit", "cell"}},
     {"name", "preheat_coil", "wet_film"},
     {"ws", "ws_limit", "margin"},
     &EvaluateFan},
    {"water",
     "水系统输送能效比",
     "第5.3.27条，表5.3.27",
     "head          水泵设计扬程 H (m)，大于0\n"
     "delta_t       供回水温差 Δt (℃)，大于0\n"
     "efficiency    水泵设计点效率 η (%, 0–100)\n"
     "limit | cell  最大输送能效比，或表5.3.27的单元格，如 空调冷水管道、两管制热水管道/严寒地区",
     {{"head"}, {"delta_t"}, {"efficiency"}, {"limit", "cell"}},
     {"name"},
     {"er", "er_max", "margin"},
     &EvaluateWater},
};

} // namespace

// The span views a static array, so it and pointers to its entries stay valid while the program
// runs.
std::span<const Check> Checks() {
    return kChecks;
}

// The match is exact and case-sensitive: "cop" is found, "COP" gives null.
const Check* FindCheck(std::string_view keyword) {
    for (const Check& check : kChecks) {
        if (keyword == check.keyword) return &check;
    }
    return nullptr;
}

} // namespace batch
