/*
 * Sorts the words of a type cell and a cooling cell into a compressor and a cooling, and turns the
 * pair into a row number from 0 to 4 or a refusal that quotes what was written. ReadChillerType
 * settles the cooling first, then accepts a type that is itself a row's number or text, and only
 * then looks for compressor words. That order matters, since an exact match is still held against
 * the cooling already found. Most words are matched as substrings of folded text, so a new one
 * must be in lower case and must not occur inside an unrelated word.
 */
#include "schedule/check/chiller_type.h"

#include <algorithm>
#include <vector>

#include "checks/cop_rule.h"
#include "schedule/check/row.h"
#include "schedule/check/vocabulary.h"
#include "schedule/text/escape.h"

namespace batch {

namespace {

enum class Compressor { Centrifugal, Screw, PistonOrScroll };
enum class Cooling { Water, Air };

// Words are looked for in lower case, full-width letters folded; "water-cooled" and "water
// cooled" alike.
constexpr const char* kCentrifugal[] = {"离心", "centrifugal", "磁悬浮", "magnetic bearing"};
constexpr const char* kScrew[] = {"螺杆", "screw"};
constexpr const char* kPistonOrScroll[] = {"活塞", "往复", "涡旋", "reciprocating", "piston", "scroll", "recip"};
constexpr const char* kWater[] = {"水冷", "water-cooled", "water cooled", "watercooled"};
// Evaporative cooling counts as air here, so 蒸发冷螺杆式 ends in row 4 with the air-cooled screw
// machines.
constexpr const char* kAir[] = {"风冷", "蒸发冷", "air-cooled", "air cooled", "aircooled", "evaporative", "evap"};
// A cooling column may say no more than this.
constexpr const char* kWaterAlone[] = {"水", "water"};
constexpr const char* kAirAlone[] = {"风", "air", "蒸发", "蒸发式"};
constexpr const char* kAbsorption[] = {"吸收", "溴化锂", "直燃", "absorption", "libr"};

// Phrases that hold a cooling word but say no cooling: 热水冷水两用 holds 水冷.
constexpr std::string_view kNotCooling[] = {"水冷水"};

// Copying byte by byte is sound in UTF-8, where a phrase cannot match from the middle of a
// character. Each phrase leaves a space behind, so that the text on its two sides cannot join into
// a new word.
std::string WithoutPhrases(std::string_view text) {
    std::string kept;
    for (std::size_t at = 0; at < text.size();) {
        const auto phrase = std::find_if(std::begin(kNotCooling), std::end(kNotCooling),
                                         [&](std::string_view each) { return text.substr(at).starts_with(each); });
        if (phrase == std::end(kNotCooling)) {
            kept += text[at++];
            continue;
        }
        kept += ' ';
        at += phrase->size();
    }
    return kept;
}

template <std::size_t N>
bool Mentions(const std::string& text, const char* const (&words)[N]) {
    return std::any_of(std::begin(words), std::end(words),
                       [&](const char* word) { return text.find(word) != std::string::npos; });
}

template <std::size_t N>
bool IsOneOf(const std::string& text, const char* const (&words)[N]) {
    // Equality and not a search: 水 says the cooling only as the whole cell, since it also stands
    // in 冷水机组.
    return std::any_of(std::begin(words), std::end(words), [&](const char* word) { return text == word; });
}

// The row of the list a compressor and a cooling are.
int IndexOf(Compressor compressor, Cooling cooling) {
    // The numbers must follow the order of cop::TypeTexts. Centrifugal gives 2 whatever the
    // cooling, so the caller has to turn air away first.
    switch (compressor) {
    case Compressor::Centrifugal:
        return 2;
    case Compressor::Screw:
        return cooling == Cooling::Water ? 1 : 4;
    case Compressor::PistonOrScroll:
        break;
    }
    return cooling == Cooling::Water ? 0 : 3;
}

std::optional<int> ExactIndex(std::string_view text) {
    const auto texts = cop::TypeTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (text == std::to_string(i) || text == texts[i]) return static_cast<int>(i);
    }
    return std::nullopt;
}

} // namespace

ChillerType ReadChillerType(std::string_view typeText, std::string_view coolingText) {
    typeText = Trimmed(typeText);
    coolingText = Trimmed(coolingText);
    const std::string shown = OneLine(typeText.empty() ? coolingText : typeText);
    const auto unclear = [&](const std::string& why) {
        return ChillerType{std::nullopt, "机组类型不明：" + (shown.empty() ? std::string("没有填写") : shown) + why};
    };
    const std::string type = FoldedText(typeText);
    const std::string cooling = FoldedText(coolingText);

    std::optional<Cooling> coolingSaid;
    // The space keeps a type ending in 水 and a cooling starting with 冷 from reading as 水冷.
    const std::string both = WithoutPhrases(type + " " + cooling);
    const bool water = Mentions(both, kWater) || IsOneOf(cooling, kWaterAlone);
    const bool air = Mentions(both, kAir) || IsOneOf(cooling, kAirAlone);
    if (water && air) return unclear("（水冷还是风冷？）");
    if (water) coolingSaid = Cooling::Water;
    if (air) coolingSaid = Cooling::Air;

    if (const std::optional<int> exact = ExactIndex(typeText)) {
        // A bare 1 is the water-cooled screw, so beside a cooling of 风冷 it is refused; neither
        // cell overrules the other.
        if (coolingSaid && (*coolingSaid == Cooling::Water) != cop::IsWaterCooled(*exact))
            return unclear("（与冷却方式“" + OneLine(coolingText) + "”不符）");
        return {exact, {}};
    }
    if (type.empty() && cooling.empty()) return unclear("（" + std::string(kAcceptedTypes) + "）");

    std::vector<Compressor> compressors;
    // A kind is added once however many of its words occur, so two entries mean different
    // compressors, as in 螺杆/离心.
    if (Mentions(both, kCentrifugal)) compressors.push_back(Compressor::Centrifugal);
    if (Mentions(both, kScrew)) compressors.push_back(Compressor::Screw);
    if (Mentions(both, kPistonOrScroll)) compressors.push_back(Compressor::PistonOrScroll);
    if (compressors.size() > 1) return unclear("（压缩机写了不止一种）");
    if (compressors.empty()) {
        if (Mentions(both, kAbsorption)) return unclear("（吸收式机组不在表5.4.5 里）");
        return unclear("（" + std::string(kAcceptedTypes) + "）");
    }
    const Compressor compressor = compressors.front();
    // The table's centrifugal chillers are water-cooled only.
    if (compressor == Compressor::Centrifugal) {
        if (coolingSaid == Cooling::Air) return unclear("（表5.4.5 没有风冷离心式）");
        return {IndexOf(compressor, Cooling::Water), {}};
    }
    if (!coolingSaid) return unclear("（水冷还是风冷？）");
    return {IndexOf(compressor, *coolingSaid), {}};
}

} // namespace batch
