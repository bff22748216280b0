// A fuzz input as a file of its own, as the program reads a schedule; removed afterwards.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

class ScratchFile {
public:
    ScratchFile(const std::uint8_t* data, std::size_t size) {
        const char* folder = std::getenv("TMPDIR");
        // An empty TMPDIR counts as unset. mkstemp replaces the X's in place, so m_path holds the
        // real name only after that call.
        m_path = std::string(folder && *folder ? folder : "/tmp") + "/zembrook-fuzz-XXXXXX";
        const int fd = ::mkstemp(m_path.data());
        if (fd < 0) std::abort();
        // write may take fewer bytes than asked, so it goes on from where it stopped; size 0
        // leaves an empty file.
        for (std::size_t done = 0; done < size;) {
            const ssize_t written = ::write(fd, data + done, size - done);
            if (written <= 0) std::abort();
            done += static_cast<std::size_t>(written);
        }
        ::close(fd);
    }
    ~ScratchFile() { ::unlink(m_path.c_str()); }
    // A copy's destructor would unlink the file while the other still names it.
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};
