// The help of zembrook-check: the command-line library's layout, in Chinese.
#pragma once

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

#include "schedule/check/checks.h"

namespace batch {

// Chinese labels, columns aligned by the width the characters take on a terminal, and the
// top level's usage line written out.
std::shared_ptr<CLI::Formatter> ChineseFormatter();

// What the checks read and write, and each check's columns.
std::string HelpFooter();
// A check's columns and the names they may have, for its own help.
std::string ColumnsHelp(const Check& check);

} // namespace batch
