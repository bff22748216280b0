/*
 * Turns the five EHR inputs into a written-out calculation. The rule functions give both ratios
 * and the verdict, SetOutcome records them, and the source follows from the length band. At
 * Outcome detail the work stops there; Full goes on to the title, input lines and formulas.
 */
#include "checks/ehr_calculation.h"

#include <string_view>
#include <utility>

#include "checks/ehr_rule.h"
#include "frame/number.h"
#include "res/dialogs.h"

namespace ehr {

namespace {

// The limit's source by the band of ΣL, α as the standard prints it: written for every row of
// a schedule, so made once rather than afresh (and measured once: a view knows its length).
constexpr std::pair<LengthBand, std::string_view> kSources[] = {
    {LengthBand::UpTo500, "GB 50189-2005 第5.2.8条 EHR2 公式，α=0.0115"},
    {LengthBand::Between, "GB 50189-2005 第5.2.8条 EHR2 公式，α=0.0092"},
    {LengthBand::From1000, "GB 50189-2005 第5.2.8条 EHR2 公式，α=0.0069"}};

// Uses the same Band as Alpha, so the α quoted in the source is the one used in the calculation.
std::string_view SourceOf(double length) {
    const LengthBand band = Band(length);
    for (const auto& [each, source] : kSources) {
        if (each == band) return source;
    }
    // Not reached: Band returns one of three values, and kSources lists each of them.
    return "";
}

} // namespace

Calculation Calculate(const Inputs& in, Detail detail, std::span<const std::string> written) {
    Calculation calculation;
    Calculate(in, detail, written, calculation);
    return calculation;
}

void Calculate(const Inputs& in, Detail detail, std::span<const std::string> written, Calculation& calculation) {
    const double actual = ActualRatio(in.shaftPower, in.heatLoad, in.efficiency);
    const double allowed = AllowedRatio(in.deltaT, in.length);
    const bool complies = Complies(actual, allowed);

    // Full starts from an empty record because the input lines below are appended with push_back;
    // a reused one would keep its old lines. Outcome skips this to keep the allocated room, so
    // fields it doesn't set keep their earlier contents.
    if (detail == Detail::Full) calculation = Calculation{};
    // The verdict comes from Complies, not from the sign of the margin: within the tolerance a
    // slightly negative margin still complies.
    SetOutcome(calculation, actual, allowed, allowed - actual, complies,
               complies ? std::string_view(kCompliantText) : std::string_view(kNonCompliantText));
    calculation.source = SourceOf(in.length);
    if (detail == Detail::Outcome) return;
    calculation.title = kEhrDialog.title;

    // The captions name the symbols of the formulas themselves.
    std::size_t index = 0;
    // The order N, Q, η, Δt, ΣL is that of `written`, which index++ walks in step. The first pair
    // spells out its type so that the other braces can convert to it.
    for (const auto& [id, value] : {std::pair{IDC_EHR_SHAFT_POWER, in.shaftPower},
                                    {IDC_EHR_HEAT_LOAD, in.heatLoad},
                                    {IDC_EHR_EFFICIENCY, in.efficiency},
                                    {IDC_EHR_DELTA_T, in.deltaT},
                                    {IDC_EHR_LENGTH, in.length}})
        calculation.inputs.push_back(InputLine(CaptionOf(kEhrDialog, id), WrittenInput(written, index++, value)));
    calculation.formulas = {
        "EHR1 = N / (Q·η) = " + InputText(in.shaftPower) + " / (" + InputText(in.heatLoad) + " × " +
            FractionText(in.efficiency) + ") = " + FormatFixed6(actual),
        "EHR2 = 0.0056 × (14 + α·∑L) / △t = 0.0056 × (14 + " + InputText(Alpha(in.length)) + " × " +
            InputText(in.length) + ") / " + InputText(in.deltaT) + " = " + FormatFixed6(allowed),
    };
    // Reads the limit text, so it has to come after SetOutcome.
    calculation.limitWorking = "EHR2 = " + calculation.limit;
    calculation.marginWorking = "EHR2 - EHR1";
}

} // namespace ehr
