// The formats the result table is written in.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "schedule/check/checks.h"
#include "schedule/read/encoding.h"
#include "schedule/write/book.h"
#include "schedule/write/sink.h"
#include "schedule/read/table.h"

namespace batch {

enum class Format { Csv, JsonLines, Xlsx, Html };

struct WriterOptions {
    Format format = Format::Csv;
    encoding::Encoding encoding = encoding::Encoding::Utf8; // of a CSV table
    bool byteOrderMark = false;                             // before a UTF-8 CSV table
    bool euroAsByte = false; // a GB18030 table as code page 936 (GBK): the euro sign as 0x80
    const Check* check = nullptr;                           // for a workbook's summary
    std::string inputName;                                  // likewise, and a report's
    std::string title;                                      // a report's project name
    std::string date;                                       // a report's date
    std::vector<Given> given; // the values given for the whole schedule, for a report
    Standard standard = Standard::Gb2005; // the run's, for a workbook's summary and a report
};

// What a title block gives as 依据: each standard of `checks` with `title` after it, and its
// clauses: "GB 50189-2005《公共建筑节能设计标准》 第5.4.5条；第5.3.26条".
std::string BasisText(std::span<const Check* const> checks, std::string_view title);
std::string BasisText(const Check& check, std::string_view title);
// The standard a run used, where it is not 2005's alone: "GB 50189-2015（冷水机组；…）".
inline constexpr char kStandard2015Run[] = "GB 50189-2015（冷水机组；其余三项按 GB 50189-2005）";

// A writer of `options.format` into `out`.
std::unique_ptr<Sink> MakeWriter(const WriterOptions& options, table::ByteSink& out);
// A writer of several sheets' tables in `options.format` (CSV holds one).
std::unique_ptr<Book> MakeBook(const WriterOptions& options, table::ByteSink& out);

// The fields of a title row as written: a merged range's repeated values left out.
std::vector<std::string> TitleFields(const table::Record& row);

} // namespace batch
