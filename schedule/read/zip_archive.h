// A zip archive (the package of an .xlsx workbook) read through minizip, from our own file
// handle so that a path in any language opens on every system. Entries are read a piece at a
// time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "schedule/system/system.h"

namespace zip {

// Where minizip has got to in our file.
struct StreamState {
    sys::InputFile* file;
    std::uint64_t position;
};

// Where an entry's record stands in the archive's directory: found again at once, however many
// entries the archive has.
struct EntryPlace {
    std::uint64_t directoryOffset = 0;
    std::uint64_t entryNumber = 0;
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
    // Every entry's place, by its name: one pass over the directory, so that a workbook of many
    // sheets does not search it again for each.
    std::vector<std::pair<std::string, EntryPlace>> Places();
    // One entry a piece at a time: opened (by its name, or its place), read until 0 (its
    // checksum then verified), closed.
    bool OpenEntry(const std::string& name, std::string& reason);
    bool OpenEntry(const std::string& name, const EntryPlace& place, std::string& reason);
    std::ptrdiff_t ReadEntry(char* buffer, std::size_t size, std::string& reason);
    void CloseEntry();

private:
    // Opens the entry the directory stands at.
    bool OpenCurrent(const std::string& name, std::string& reason);

    StreamState m_stream{nullptr, 0};
    void* m_zip = nullptr;
    bool m_entryOpen = false;
};

inline constexpr char kDamaged[] = "工作簿已损坏";

} // namespace zip
