/*
 * Reads zip entries by handing minizip a table of file functions that work on a sys::InputFile.
 * Open stores that file and its position in m_stream, whose address minizip keeps, so the file
 * must outlive the Archive. Minizip has one current place in the directory, which Has, Places and
 * both forms of OpenEntry move; OpenCurrent then opens the entry it stands at. ReadEntry is called
 * until it gives 0 or -1, and either one also closes the entry.
 */
#include "schedule/read/zip_archive.h"

#include <unzip.h>

#include <algorithm>

namespace zip {

namespace {

// minizip's file functions, over our file handle and the position it has reached.
voidpf OpenStream(voidpf opaque, const void*, int mode) {
    return (mode & ZLIB_FILEFUNC_MODE_WRITE) ? nullptr : opaque;
}

uLong ReadStream(voidpf, voidpf stream, void* buffer, uLong size) {
    auto* s = static_cast<StreamState*>(stream);
    std::string reason;
    uLong total = 0;
    // One Read may give fewer bytes than asked, which minizip would take for a failure, so the
    // loop goes on until the request is met or the file ends or fails.
    while (total < size) {
        const std::ptrdiff_t read =
            s->file->Read(static_cast<char*>(buffer) + total, size - total, reason);
        if (read <= 0) break;
        total += static_cast<uLong>(read);
    }
    s->position += total;
    return total;
}

uLong WriteStream(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T TellStream(voidpf, voidpf stream) {
    return static_cast<StreamState*>(stream)->position;
}

long SeekStream(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* s = static_cast<StreamState*>(stream);
    // From the end of a 1,000-byte file, offset 0 gives target 1,000, which is allowed; 1,001 is
    // refused. The position changes only once the file has moved, so the two stay in step.
    std::uint64_t target = offset;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) target += s->position;
    if (origin == ZLIB_FILEFUNC_SEEK_END) target += s->file->Size();
    std::string reason;
    if (target > s->file->Size() || !s->file->Seek(target, reason)) return -1;
    s->position = target;
    return 0;
}

int CloseStream(voidpf, voidpf) {
    // The file belongs to the caller of Open and stays open.
    return 0;
}

int StreamError(voidpf, voidpf) {
    return 0;
}

unzFile Zip(void* zip) {
    return static_cast<unzFile>(zip);
}

} // namespace

Archive::~Archive() {
    if (m_zip) {
        CloseEntry();
        unzClose(Zip(m_zip));
    }
}

bool Archive::Open(sys::InputFile& file, std::string& reason) {
    // Set first, because minizip already reads through m_stream while opening.
    m_stream = {&file, 0};
    zlib_filefunc64_def functions{&OpenStream, &ReadStream,  &WriteStream, &TellStream,
                                  &SeekStream, &CloseStream, &StreamError, &m_stream};
    m_zip = unzOpen2_64("", &functions);
    if (!m_zip) reason = std::string(kDamaged) + "（不是完整的 zip 文件）";
    return m_zip != nullptr;
}

bool Archive::Has(const std::string& name) {
    // The 2 asks minizip to ignore case. A hit leaves the directory at the entry, which OpenEntry
    // counts on.
    return unzLocateFile(Zip(m_zip), name.c_str(), 2) == UNZ_OK;
}

std::vector<std::pair<std::string, EntryPlace>> Archive::Places() {
    std::vector<std::pair<std::string, EntryPlace>> places;
    CloseEntry();
    for (int status = unzGoToFirstFile(Zip(m_zip)); status == UNZ_OK; status = unzGoToNextFile(Zip(m_zip))) {
        char name[1024];
        unz_file_info64 info{};
        unz64_file_pos position{};
        if (unzGetCurrentFileInfo64(Zip(m_zip), &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
            unzGetFilePos64(Zip(m_zip), &position) != UNZ_OK)
            break;
        places.emplace_back(name, EntryPlace{position.pos_in_zip_directory, position.num_of_file});
    }
    return places;
}

bool Archive::OpenEntry(const std::string& name, const EntryPlace& place, std::string& reason) {
    CloseEntry();
    const unz64_file_pos position{place.directoryOffset, place.entryNumber};
    // The name is not compared with the entry found, so the place must come from Places of this
    // archive. If minizip cannot go there, the search by name takes over.
    if (unzGoToFilePos64(Zip(m_zip), &position) != UNZ_OK) return OpenEntry(name, reason);
    return OpenCurrent(name, reason);
}

bool Archive::OpenEntry(const std::string& name, std::string& reason) {
    CloseEntry();
    if (!Has(name)) {
        reason = std::string(kDamaged) + "（缺少 " + name + "）";
        return false;
    }
    return OpenCurrent(name, reason);
}

bool Archive::OpenCurrent(const std::string& name, std::string& reason) {
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(Zip(m_zip), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile(Zip(m_zip)) != UNZ_OK) {
        reason = std::string(kDamaged) + "（无法打开 " + name + "）";
        return false;
    }
    // Set before the password test, so that CloseEntry there really closes the entry.
    m_entryOpen = true;
    // Bit 0 of a zip entry's flags marks it as encrypted.
    if (info.flag & 1) {
        reason = "工作簿设了密码";
        CloseEntry();
        return false;
    }
    return true;
}

std::ptrdiff_t Archive::ReadEntry(char* buffer, std::size_t size, std::string& reason) {
    // The cap of 1 << 30 keeps the count within minizip's int result. A size of 0 would read as
    // the end of the entry.
    const int read = unzReadCurrentFile(
        Zip(m_zip), buffer, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
    if (read > 0) return read;
    // Minizip compares the checksum on closing, once the entry was read to its end, so the data
    // handed out earlier is confirmed only by the final 0.
    const int closed = unzCloseCurrentFile(Zip(m_zip));
    m_entryOpen = false;
    if (read == 0 && closed == UNZ_OK) return 0;
    reason = std::string(kDamaged) + (closed == UNZ_CRCERROR ? "（校验和不符）" : "（无法解压）");
    return -1;
}

void Archive::CloseEntry() {
    if (m_entryOpen) unzCloseCurrentFile(Zip(m_zip));
    m_entryOpen = false;
}

} // namespace zip
