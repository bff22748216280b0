// How each outcome of a row is named and marked wherever the checked schedule is written: its
// word, and the fill and font that spreadsheet programs give good, bad and neutral cells
// (0xRRGGBB). A workbook and a report mark a row alike.
#pragma once

#include <cstddef>
#include <cstdint>

#include "schedule/check/checks.h"

namespace batch {

struct OutcomeStyle {
    const char* word;
    const char* cssClass;
    std::uint32_t fill;
    std::uint32_t font;
};

// By Outcome::Status.
inline constexpr OutcomeStyle kOutcomeStyles[] = {
    {"符合", "compliant", 0xC6EFCE, 0x006100},
    {"不符合", "non-compliant", 0xFFC7CE, 0x9C0006},
    {kInvalidVerdict, "invalid", 0xFFEB9C, 0x9C5700},
};

inline const OutcomeStyle& StyleOf(Outcome::Status status) {
    return kOutcomeStyles[static_cast<std::size_t>(status)];
}

} // namespace batch
