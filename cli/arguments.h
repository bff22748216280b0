// The command line of zembrook-check, with its help and usage errors in Chinese.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "cli/checks.h"
#include "cli/writers.h"

namespace batch {

struct Options {
    const Check* check = nullptr;
    std::string input;  // "-" is standard input
    std::string output; // empty: standard output
    Format format = Format::Csv;
    bool byteOrderMark = false;
};

// The options to run with; or, where the command line has been answered already (the help
// written, or a usage error reported on standard error), the exit status.
std::variant<Options, int> ReadArguments(const std::vector<std::string>& arguments);

} // namespace batch
