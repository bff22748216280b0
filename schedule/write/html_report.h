// 计算书: the checked schedule as a printable report of each unit's calculation, one
// self-contained HTML file for A4 paper that a word processor opens too.
#pragma once

#include <memory>
#include <string>

#include "schedule/check/checks.h"
#include "schedule/write/book.h"
#include "schedule/write/sink.h"
#include "schedule/read/table.h"

namespace batch {

struct ReportFacts {
    std::string project;   // 项目名称, as given; empty if none was
    std::string inputName; // the schedule's file name, without its folder
    std::string date;      // "2026-12-15"
    std::string given;     // the values given for the whole schedule (GivenText); "" for none
    Standard standard = Standard::Gb2005; // the run's
};

std::unique_ptr<Sink> MakeHtmlReport(const Check& check, ReportFacts facts, table::ByteSink& out);

// A workbook's checked sheets as chapters of one report, each from a new page, after the title
// block and a summary of every sheet.
std::unique_ptr<Book> MakeHtmlBook(ReportFacts facts, table::ByteSink& out);

// An invalid unit's block: why no verdict could be given, and where; its lines, and the block
// as a report writes it (the unit's name as its heading).
std::vector<std::string> InvalidLines(const Unit& unit);
std::string InvalidBlock(const Unit& unit);

} // namespace batch
