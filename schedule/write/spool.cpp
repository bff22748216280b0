/*
 * Writes bytes to a temporary file and later streams them into another sink, 64 KB at a time. A
 * spool is opened, written to as often as needed and copied out once, since CopyTo closes the file
 * and Write fails from then on.
 */
#include "schedule/write/spool.h"

#include <cerrno>
#include <cstring>

namespace batch {

namespace {

std::string WriteFailure() {
    return std::string("无法写入临时文件：") + std::strerror(errno);
}

} // namespace

bool CopyFileTo(const std::string& path, table::ByteSink& out, std::string& reason) {
    sys::InputFile file;
    if (!file.Open(path, reason)) return false;
    std::string buffer(64 * 1024, '\0');
    for (;;) {
        const std::ptrdiff_t read = file.Read(buffer.data(), buffer.size(), reason);
        if (read < 0) return false;
        if (read == 0) return true;
        // Nothing is put in `reason` here, which lets a caller tell a refusing `out` from a failed
        // read.
        if (!out.Write(std::string_view(buffer.data(), static_cast<std::size_t>(read))))
            return false;
    }
}

Spool::~Spool() {
    if (m_file) std::fclose(m_file);
}

bool Spool::Open(std::string& reason) {
    if (!m_temporary.Create(reason)) return false;
    m_file = sys::OpenForWriting(m_temporary.Path());
    if (!m_file) reason = WriteFailure();
    return m_file != nullptr;
}

bool Spool::Write(std::string_view bytes, std::string& reason) {
    if (m_file && std::fwrite(bytes.data(), 1, bytes.size(), m_file) == bytes.size()) return true;
    reason = WriteFailure();
    return false;
}

bool Spool::CopyTo(table::ByteSink& out, std::string& reason) {
    std::FILE* file = m_file;
    // Cleared first so that the destructor cannot close the file a second time. The fclose below
    // hands on the last buffered bytes before the path is read.
    m_file = nullptr;
    if (!file || std::fclose(file) != 0) {
        reason = WriteFailure();
        return false;
    }
    return CopyFileTo(m_temporary.Path(), out, reason);
}

} // namespace batch
