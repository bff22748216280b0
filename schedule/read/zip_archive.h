// A zip archive (the package of an .xlsx workbook) read through minizip, from our own file
// handle so that a path in any language opens on every system. Entries are read a piece at a
// time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "schedule/system/system.h"

namespace zip {

// Where minizip has got to in our file.
struct StreamState {
    sys::InputFile* file;
    std::uint64_t position;
};

class Archive {
public:
    Archive() = default;
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    ~Archive();

    // False with the reason where `file` is not a zip archive that can be read.
    bool Open(sys::InputFile& file, std::string& reason);
    bool Has(const std::string& name);
    // One entry a piece at a time: opened, read until 0 (its checksum then verified), closed.
    bool OpenEntry(const std::string& name, std::string& reason);
    std::ptrdiff_t ReadEntry(char* buffer, std::size_t size, std::string& reason);
    void CloseEntry();

private:
    StreamState m_stream{nullptr, 0};
    void* m_zip = nullptr;
    bool m_entryOpen = false;
};

inline constexpr char kDamaged[] = "工作簿已损坏";

} // namespace zip
