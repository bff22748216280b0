/*
 * Makes random field texts and works out, from the rule functions under checks, which verdict a
 * dialog should give for them. TextSource draws everything from one generator, so an added or
 * dropped draw shifts those after it. The Expected functions pull field texts through a callback,
 * turn them into numbers, refuse what is missing, out of range or not finite, and hand the rest to
 * the ehr, cop, fan and water rules. An empty optional means that no new verdict is due, so the
 * caller goes on expecting the old one.
 */
#include "random_use_model.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <iterator>

#include "checks/cop_rule.h"
#include "checks/ehr_rule.h"
#include "checks/fan_rule.h"
#include "checks/water_rule.h"
#include "frame/number.h"
#include "frame/tolerance.h"
#include "res/resource.h"

namespace random_use {

// Both bounds of the distribution are inclusive, hence n - 1; n must be at least 1 or the range is
// invalid.
int TextSource::Below(int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(m_random);
}

std::string TextSource::Typed() {
    // One roll splits the cases: 5 in 100 are empty, 45 plausible, 10 long with 150 to 599 pieces,
    // and 40 short with 1 to 6 pieces.
    const int roll = Below(100);
    if (roll < 5) return {};
    if (roll < 50) return Plausible();
    if (roll < 60) return Pieces(150 + Below(450));
    return Pieces(1 + Below(6));
}

std::string TextSource::Pasted() {
    static const char* const kEnds[] = {"", "\n", "\r\n", "\t", "\t3\t4\n"};
    return Typed() + kEnds[Below(std::size(kEnds))];
}

std::string TextSource::Plausible() {
    static const char* const kExtremes[] = {"0",      "-0",    "100", "1e999", "-1e999",
                                            "1e-400", "1e308", "-5",  "0.0"};
    // Four of the eleven tails are empty, so a good third of the numbers stay bare.
    static const char* const kTails[] = {"", "", "", "", " kW", "%", "水", ",5", "e", "d2", "　"};
    std::string number;
    const int form = Below(4);
    if (form == 0) {
        number = std::to_string(Below(201));
    } else if (form == 1) {
        // One draw after the other, so every compiler makes the same texts.
        const double tenths = Below(2000) / 10.0;
        const double value = tenths + Below(1000) / 1000.0;
        const int decimals = 1 + Below(3);
        char text[64];
        // Draws of 1234 and 567 give 123.4 + 0.567 = 123.967, printed as 124.0, 123.97 or 123.967
        // by the number of decimals.
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        number = text;
    } else if (form == 2) {
        number = std::to_string(1 + Below(9));
        number += Chance(50) ? "e" : "d";
        // The exponent runs from -2 to 2, as in 5e-2 or 5d0.
        number += std::to_string(Below(5) - 2);
    } else {
        number = kExtremes[Below(std::size(kExtremes))];
    }
    return number + kTails[Below(std::size(kTails))];
}

std::string TextSource::Pieces(int count) {
    // The pieces are joined without separators, so a text can still happen to be a number: 5, e-
    // and 2 make 5e-2.
    static const char* const kPieces[] = {
        "0",   "1",  "2",     "5",     "7",      "9",   "12",   "50",  "80",   "100", "528", "1163",
        "0.5", "-",  "+",     ".",     "e",      "E",   "d",    "D",   "e-",   "e+",  "3",   " ",
        ",",   "%",  "1e308", "1e999", "1e-400", "-0",  "inf",  "nan", "0x1A", "水",  "冷",  "风机",
        "０",  "５", "．",    "　",    "ｅ",     "abc", "１２", "€",   "½",
    };
    std::string text;
    for (int i = 0; i < count; ++i)
        text += kPieces[Below(std::size(kPieces))];
    return text;
}

std::string PastedFieldText(const std::string& pasted) {
    // Without a line end the search gives npos, and substr then keeps the whole text.
    return pasted.substr(0, pasted.find_first_of("\r\n"));
}

namespace {

bool AllFinite(std::initializer_list<double> values) {
    for (const double value : values) {
        if (!std::isfinite(value)) return false;
    }
    return true;
}

Verdict Judged(bool complies, const char* compliant, const char* nonCompliant,
               std::map<int, std::string> results) {
    return {complies ? compliant : nonCompliant, complies ? Colour::DarkGreen : Colour::Red,
            std::move(results)};
}

// A field's number as the dialogs read it: its whole text one number, else nothing (the dialog
// says "请输入数值" and stops there).
std::optional<double> Number(const FieldText& field, int id) {
    return ReadWholeNumber(field(id));
}

} // namespace

std::optional<Verdict> ExpectedEhr(const FieldText& field) {
    const auto n = Number(field, IDC_EHR_SHAFT_POWER);
    // Each field is read only if the one before it was a number, so a present eta also proves n
    // and q present for the dereferences below.
    const auto q = n ? Number(field, IDC_EHR_HEAT_LOAD) : std::nullopt;
    const auto eta = q ? Number(field, IDC_EHR_EFFICIENCY) : std::nullopt;
    if (!eta || !EfficiencyAccepted(*eta)) return std::nullopt;
    const auto dt = Number(field, IDC_EHR_DELTA_T);
    const auto length = dt ? Number(field, IDC_EHR_LENGTH) : std::nullopt;
    if (!length) return std::nullopt;
    const double actual = ehr::ActualRatio(*n, *q, *eta), allowed = ehr::AllowedRatio(*dt, *length);
    // The ratios alone do not show every bad input, since an infinite temperature difference can
    // bring the allowed ratio down to a finite 0.
    if (!AllFinite({*n, *q, *dt, *length, actual, allowed})) return std::nullopt;
    return Judged(ehr::Complies(actual, allowed), ehr::kCompliantText, ehr::kNonCompliantText,
                  {{IDC_EHR_ACTUAL_LINE, ehr::kActualLinePrefix + FormatFixed6(actual)},
                   {IDC_EHR_ALLOWED_LINE, ehr::kAllowedLinePrefix + FormatFixed6(allowed)}});
}

std::optional<Verdict> ExpectedCop(int typeIndex, const FieldText& field) {
    // An empty field is no number: the message, and no verdict.
    const auto capacity = Number(field, IDC_COP_CAPACITY);
    const auto cop = capacity ? Number(field, IDC_COP_VALUE) : std::nullopt;
    if (!cop) return std::nullopt;
    // Both numbers must be readable before the type matters; a negative index then gives a red
    // verdict with no limit looked up.
    if (typeIndex < 0) return Verdict{cop::kUnknownTypeText, Colour::Red, {}};
    const std::optional<double> minimum = cop::MinimumCop(typeIndex, *capacity);
    if (!minimum || !AllFinite({*capacity, *cop})) return std::nullopt;
    const bool complies = cop::Complies(*cop, *minimum);
    return Verdict{
        cop::VerdictText(complies, *minimum), complies ? Colour::DarkGreen : Colour::Red, {}};
}

std::optional<Verdict> ExpectedFan(const std::optional<std::string>& picked, bool preheatCoil,
                                   bool wetFilm, const FieldText& field) {
    if (!picked) return std::nullopt;
    const double pickedLimit = ReadNumber(*picked);
    // Written as a negated comparison so that NaN is refused along with negative limits.
    if (!(pickedLimit >= 0)) return std::nullopt;
    const auto pressure = Number(field, IDC_PCL_PRESSURE);
    if (!pressure) return std::nullopt;
    // The allowance fields are the dialog's own, and always a number.
    const double limit =
        fan::EffectiveLimit(pickedLimit, preheatCoil, ReadNumber(field(IDC_PCL_PREHEAT_ALLOWANCE)),
                            wetFilm, ReadNumber(field(IDC_PCL_WET_FILM_ALLOWANCE)));
    const auto eta = Number(field, IDC_PCL_EFFICIENCY);
    if (!eta || !EfficiencyAccepted(*eta)) return std::nullopt;
    // With 1440 Pa and 80 % this is 1440 / (3600 × 0.80) = 0.5.
    const double ws = fan::UnitPower(*pressure, *eta);
    if (!AllFinite({*pressure, limit, ws})) return std::nullopt;
    return Judged(fan::Complies(ws, limit), fan::kCompliantText, fan::kNonCompliantText,
                  {{IDC_PCL_RESULT, FormatFixed6(ws)}});
}

std::optional<Verdict> ExpectedWater(const std::optional<std::string>& picked,
                                     const FieldText& field) {
    if (!picked) return std::nullopt;
    const double maximum = ReadNumber(*picked);
    if (!(maximum >= 0)) return std::nullopt;
    const auto head = Number(field, IDC_WST_HEAD);
    const auto dt = head ? Number(field, IDC_WST_DELTA_T) : std::nullopt;
    const auto eta = dt ? Number(field, IDC_WST_EFFICIENCY) : std::nullopt;
    if (!eta || !EfficiencyAccepted(*eta)) return std::nullopt;
    const double ratio = water::TransportRatio(*head, *dt, *eta);
    // The maximum is tested too, as an infinite one would pass the comparison with 0 above.
    if (!AllFinite({*head, *dt, maximum, ratio})) return std::nullopt;
    return Judged(water::Complies(ratio, maximum), water::kCompliantText, water::kNonCompliantText,
                  {{IDC_WST_RESULT, FormatFixed6(ratio)}});
}

} // namespace random_use
