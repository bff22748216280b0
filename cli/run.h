// zembrook-check from its arguments to its exit status.
#pragma once

#include <string>
#include <vector>

namespace batch {

// Checks the schedule the arguments name and writes its table; every problem goes to standard
// error. The exit status: 0 all comply, 1 some do not, 2 some row is invalid or something
// could not be read or written (then no output file is changed).
int Run(const std::vector<std::string>& arguments);

} // namespace batch
