// The parts of an .xlsx package the sheet reader needs: where the sheets are, their names, the
// shared strings, how each cell style shows a number (a date, a percentage), and the 1904 date
// system.
#pragma once

#include <cstdint>
#include <optional>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "schedule/read/xlsx_cells.h"
#include "schedule/read/xml_parser.h"
#include "schedule/read/zip_archive.h"

namespace xlsx {

struct SheetEntry {
    std::string name;
    std::string part; // its entry in the package, e.g. xl/worksheets/sheet1.xml
    bool isWorksheet; // not a chart sheet
    bool hidden;      // hidden or very hidden: the workbook's author put it out of sight
    std::optional<zip::EntryPlace> place; // where the entry stands, found once for all sheets
};

// The workbook's shared strings, held end to end in one buffer.
class SharedStrings {
public:
    void Add(std::string_view text) {
        m_text += text;
        m_ends.push_back(static_cast<std::uint32_t>(m_text.size()));
    }
    std::size_t Size() const { return m_ends.size(); }
    std::string_view operator[](std::size_t i) const {
        const std::uint32_t start = i == 0 ? 0 : m_ends[i - 1];
        return std::string_view(m_text).substr(start, m_ends[i] - start);
    }
    // The memory they take.
    std::size_t Bytes() const { return m_text.size() + m_ends.size() * sizeof(std::uint32_t); }

private:
    std::string m_text;
    std::vector<std::uint32_t> m_ends;
};

struct Package {
    std::vector<SheetEntry> sheets; // in the workbook's order
    SharedStrings sharedStrings;
    std::vector<NumberStyle> styles; // by cell style index
    bool date1904 = false;
};

// Reads the package's workbook parts; false with the reason where they are missing, damaged or
// too large, or the archive is an OpenDocument spreadsheet.
// `stop` is asked between pieces: true gives up.
bool ReadPackage(zip::Archive& archive, Package& package, std::string& reason,
                 const std::function<bool()>& stop = {});

// Parses the package entry `part` a piece at a time, no more than `limit` bytes of it; false
// with the reason where it is missing, damaged, not well-formed or larger.
bool StreamPart(zip::Archive& archive, const std::string& part, xml::Parser& parser,
                std::string& reason, std::uint64_t limit = UINT64_MAX,
                const std::function<bool()>& stop = {}, const zip::EntryPlace* place = nullptr);

} // namespace xlsx
