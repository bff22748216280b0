// A schedule's header as engineers draw it: one row of captions, or up to three, with group
// captions (冷冻水, 冷却水, EVAPORATOR) merged across their columns above the sub-captions and
// the other captions merged down over the rows; a row of units below the captions too. Each
// column gets one caption: its group's, then its own, then its unit.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "schedule/check/caption.h"
#include "schedule/read/table.h"

namespace batch {

// One column's caption: as the output names it ("冷冻水 流量(m³/h)"), its name, its unit, the
// words in its brackets that are none, and why it cannot be read, where it cannot (two units).
struct ColumnCaption {
    std::string text;
    std::string name;
    std::string unit;
    std::string notes;
    std::string problem;
};

// A caption of one cell, split into its name and unit. A text longer than kLongestCaption bytes
// is none: its name has no words.
ColumnCaption CaptionOf(std::string_view text);
inline constexpr std::size_t kLongestCaption = 1024;

struct HeaderBand {
    std::size_t first = 0; // of the records given
    std::size_t rows = 1;
    int firstLine = 0;
    int lastLine = 0;
    std::vector<ColumnCaption> captions; // one a column, from the first
};

// The header whose first row is records[first], and the rows below it (up to four in all: a
// super-group, a group, the captions, the units) that continue it: rows of text only, next to
// each other, below a group's caption, under a caption merged down, under a column without a
// caption, or of units (with 台 or 见说明 under columns without one); or of captions of their
// own (a second language). `records`: the sheet's first rows, blank ones left out.
HeaderBand ReadBand(std::span<const table::Record> records, std::size_t first);

// Whether a row may be a header's first: more captions than numbers (a unit's row has numbers).
bool MayBeCaptions(const table::Record& row);

inline constexpr std::size_t kMaxHeaderRows = 4;

} // namespace batch
