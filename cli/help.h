// The help of zembrook-check, in Chinese, laid out for a console.
#pragma once

#include <string>

#include "schedule/check/checks.h"

namespace batch {

// zembrook-check --help: how to run it and every option on a console's first screen, then each
// check's columns, then the rules.
std::string HelpText(const std::string& program);
// zembrook-check cop --help: the same for one check, and its columns.
std::string SubcommandHelp(const std::string& program, const Check& check);

} // namespace batch
