// The parts of an .xlsx package the sheet reader needs: where the sheets are, their names, the
// shared strings, which cell styles show dates, and the 1904 date system.
#pragma once

#include <string>
#include <vector>

#include "schedule/read/xml_parser.h"
#include "schedule/read/zip_archive.h"

namespace xlsx {

struct SheetEntry {
    std::string name;
    std::string part; // its entry in the package, e.g. xl/worksheets/sheet1.xml
    bool isWorksheet; // not a chart sheet
};

struct Package {
    std::vector<SheetEntry> sheets; // in the workbook's order
    std::vector<std::string> sharedStrings;
    std::vector<bool> dateStyles; // by cell style index
    bool date1904 = false;
};

// Reads the package's workbook parts; false with the reason where they are missing, damaged or
// too large, or the archive is an OpenDocument spreadsheet.
bool ReadPackage(zip::Archive& archive, Package& package, std::string& reason);

// Parses the package entry `part` a piece at a time; false with the reason where it is missing,
// damaged or not well-formed.
bool StreamPart(zip::Archive& archive, const std::string& part, xml::Parser& parser,
                std::string& reason);

} // namespace xlsx
