// The result table as an .xlsx workbook: the input's columns then the results, numbers as
// numbers, the verdict cell filled green, red or amber, a bold frozen header with a filter,
// columns as wide as their text, and a second sheet 汇总 with the counts and the standard.
#pragma once

#include <memory>
#include <string>

#include "schedule/check/checks.h"
#include "schedule/write/book.h"
#include "schedule/write/sink.h"

namespace batch {

// Written by the library to a temporary file, row by row without holding the table, and then
// copied into `out` (which puts it in its target's place only when all of it is there).
std::unique_ptr<Sink> MakeXlsxWriter(const Check& check, const std::string& inputName,
                                     table::ByteSink& out);

// A workbook's checked sheets, each as a result sheet named as it, then 汇总 listing every sheet.
// `standard`: the run's, named in 汇总.
std::unique_ptr<Book> MakeXlsxBook(const std::string& inputName, Standard standard, table::ByteSink& out);

} // namespace batch
