// Bytes kept aside in a temporary file rather than in memory, and copied on once what goes
// before them is known.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "schedule/system/system.h"
#include "schedule/read/table.h"

namespace batch {

// Copies the file at `path` into `out`: false when reading fails (the reason in `reason`) or
// when `out` refuses the bytes (its own failure says why).
bool CopyFileTo(const std::string& path, table::ByteSink& out, std::string& reason);

class Spool {
public:
    Spool() = default;
    Spool(const Spool&) = delete;
    Spool& operator=(const Spool&) = delete;
    ~Spool();

    bool Open(std::string& reason);
    bool Write(std::string_view bytes, std::string& reason);
    // Everything written so far, into `out`; the spool is finished then.
    bool CopyTo(table::ByteSink& out, std::string& reason);

private:
    sys::TemporaryFile m_temporary;
    std::FILE* m_file = nullptr;
};

} // namespace batch
