// The formats the result table is written in.
#pragma once

#include <memory>

#include "cli/table.h"

namespace batch {

enum class Format { Csv, JsonLines };

// A writer of `format` into `out`; `byteOrderMark` puts the UTF-8 mark before a CSV table.
std::unique_ptr<table::Sink> MakeWriter(Format format, table::ByteSink& out, bool byteOrderMark);

} // namespace batch
