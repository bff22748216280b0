// The system calls of zembrook-check on Linux and other POSIX systems.
#include "schedule/system/system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace sys {

namespace {

// strerror words the reason in the language Start chooses through LC_MESSAGES, so Start has to run
// first. Callers pass errno straight from the failed call, before another call can change it.
std::string Reason(int error) {
    return std::strerror(error);
}

// write may take fewer bytes than it is offered, so the loop drops what was taken and offers the
// rest: of 10 bytes with 4 written, the next call gets the last 6. Empty input makes no call and
// succeeds. What went out before a failure stays written.
bool WriteAll(int fd, std::string_view bytes, std::string& reason) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // A signal came before any byte was taken, so the same bytes are offered again.
            if (errno == EINTR) continue;
            reason = Reason(errno);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

int Fd(std::intptr_t handle) {
    return static_cast<int>(handle);
}

// A name no other run picks at the same time: the process, a count and the clock.
std::string UniqueSuffix(unsigned attempt) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // Process 812 on its first attempt, 5000 ns into the second, gets ".812-0-5000.tmp".
    std::string suffix = ".";
    suffix += std::to_string(getpid());
    suffix += '-';
    suffix += std::to_string(attempt);
    suffix += '-';
    suffix += std::to_string(now.tv_nsec);
    return suffix + ".tmp";
}

// A new file of our own in the temporary folder: its descriptor and, in `path`, its name.
int MakeTemporary(std::string& path, std::string& reason) {
    // An empty TMPDIR counts as unset.
    const char* folder = std::getenv("TMPDIR");
    path = std::string(folder && *folder ? folder : "/tmp") + "/zembrook-XXXXXX";
    // mkstemp replaces the six X's in place, hence the writable string, and creates the file in
    // the same step. The caller then owns both: the descriptor to close and the name to unlink.
    const int fd = ::mkstemp(path.data());
    if (fd < 0) reason = "无法建立临时文件：" + Reason(errno);
    return fd;
}

} // namespace

std::vector<std::string> Start(int argc, char** argv) {
    // A standard stream closed by the caller would be taken by the next file opened, and the
    // table written into it. Fill the gap: standard output read-only, so that writing to it fails
    // as it should.
    for (int fd = 0; fd <= 2; ++fd) {
        // open returns the lowest free descriptor. Going up from 0, the lower ones are already
        // taken, so /dev/null lands on `fd` itself.
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF)
            ::open("/dev/null", fd == 2 ? O_WRONLY : O_RDONLY);
    }
    // A file-size limit then fails the write (EFBIG) instead of killing the process mid-file.
    std::signal(SIGXFSZ, SIG_IGN);
    // The system's reasons in the user's language.
    std::setlocale(LC_MESSAGES, "");
    return std::vector<std::string>(argv, argv + argc);
}

// An empty variable counts as unset and falls through to the next. With only HOME=/home/u set, the
// result is "/home/u/.config/zembrook/". Nothing is created here; that is MakeFolder's work.
std::string SettingsFolder() {
    const auto variable = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value && *value ? value : "";
    };
    std::string folder = variable("ZEMBROOK_SETTINGS_DIR");
    if (folder.empty()) {
        const std::string config = variable("XDG_CONFIG_HOME");
        const std::string home = variable("HOME");
        if (!config.empty()) folder = config + "/zembrook";
        else if (!home.empty()) folder = home + "/.config/zembrook";
        else return {};
    }
    // back() needs a non-empty string, which the return above guarantees.
    if (folder.back() != '/') folder += '/';
    return folder;
}

// Works upwards by recursion, then creates on the way back. For "/a/b/c/" where only "/a" exists,
// the calls go to "/a/b" and "/a", then make "/a/b" and "/a/b/c". Folders made before a failure
// are left in place.
bool MakeFolder(const std::string& path, std::string& reason) {
    std::string folder = path;
    // The last character is kept, so that "/" does not become an empty path.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) return true;
        reason = folder + "：不是文件夹";
        return false;
    }
    const std::size_t parent = folder.rfind('/');
    // "/a" has its slash at 0 and a relative "a" has none: neither has a parent to make, and the
    // recursion ends there.
    if (parent != std::string::npos && parent > 0 && !MakeFolder(folder.substr(0, parent), reason)) return false;
    // EEXIST means that something else made the folder after the stat above, which is as good as
    // making it here. Mode 0700 lets only the owner in.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        reason = Reason(errno);
        return false;
    }
    return true;
}

std::FILE* OpenForWriting(const std::string& path) {
    return std::fopen(path.c_str(), "wb");
}

// The result is the tail of `path`, unchanged. FileFolder depends on this, as it cuts the name's
// length off the end. A path ending in a slash gives "".
std::string FileName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[16] = {};
    // strftime returns 0 when the text does not fit; a four-digit year needs 11 bytes with the
    // terminator.
    if (!::localtime_r(&now, &local) || std::strftime(text, sizeof text, "%Y-%m-%d", &local) == 0)
        return {};
    return text;
}

std::string ProgramName(std::string_view path) {
    return FileName(path);
}

bool WriteStandardOutput(std::string_view bytes, std::string& reason) {
    return WriteAll(STDOUT_FILENO, bytes, reason);
}

bool FinishStandardOutput(std::string& reason) {
    // Some file systems report a failed write only at close. EINTR is not counted as a failure.
    // Call this after the last output: descriptor 1 is free afterwards, and the next file opened
    // could take it.
    if (::close(STDOUT_FILENO) != 0 && errno != EINTR) {
        reason = Reason(errno);
        return false;
    }
    return true;
}

bool StandardOutputIsTerminal() {
    return ::isatty(STDOUT_FILENO) == 1;
}

bool StandardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

void WriteStandardError(std::string_view text) {
    std::string ignored;
    WriteAll(STDERR_FILENO, text, ignored);
}

bool SameFile(const std::string& first, const std::string& second) {
    // "-" is standard input: whatever file the shell opened for it.
    const auto status = [](const std::string& path, struct stat& result) {
        return path == "-" ? ::fstat(STDIN_FILENO, &result) == 0 : ::stat(path.c_str(), &result) == 0;
    };
    struct stat a {};
    struct stat b {};
    // Device and inode together identify a file. If either path cannot be looked at the answer is
    // false, even for two equal paths.
    return status(first, a) && status(second, b) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    // The time is put into whole nanoseconds: 2 s and 5 ns become 2000000005.
    return FileStamp{static_cast<std::uint64_t>(status.st_size),
                     static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec,
                     S_ISREG(status.st_mode)};
}

InputFile::~InputFile() {
    if (m_handle != -1) ::close(Fd(m_handle));
}

// Sorts inputs into those read directly and those copied first. Either way m_handle ends up on
// something that Seek can move in.
bool InputFile::Open(const std::string& path, std::string& reason) {
    if (path == "-") return OpenCopy(STDIN_FILENO, reason);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = Reason(errno);
        return false;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || S_ISREG(status.st_mode)) {
        m_handle = fd;
        m_size = static_cast<std::uint64_t>(status.st_size);
        return true;
    }
    // Opening a folder read-only succeeds on POSIX, so it has to be caught here rather than by
    // open.
    if (S_ISDIR(status.st_mode)) {
        ::close(fd);
        reason = kIsFolder;
        return false;
    }
    // A pipe, <(…), a device: read once, as standard input is.
    const bool copied = OpenCopy(fd, reason);
    ::close(fd);
    return copied;
}

// `from` stays the caller's to close; only the temporary file becomes this object's.
bool InputFile::OpenCopy(std::intptr_t from, std::string& reason) {
    std::string pattern;
    const int fd = MakeTemporary(pattern, reason);
    if (fd < 0) return false;
    ::unlink(pattern.c_str()); // gone with the last descriptor, whatever happens
    // Stored before the copying starts, so that the destructor closes it after a failed copy too.
    m_handle = fd;
    std::string buffer(64 * 1024, '\0');
    for (;;) {
        const ssize_t read = ::read(Fd(from), buffer.data(), buffer.size());
        if (read == 0) break;
        if (read < 0) {
            if (errno == EINTR) continue;
            reason = Reason(errno);
            return false;
        }
        if (!WriteAll(fd, std::string_view(buffer.data(), static_cast<std::size_t>(read)), reason))
            return false;
        // A pipe does not tell its length beforehand, so the size is added up as the bytes arrive.
        m_size += static_cast<std::uint64_t>(read);
    }
    // Writing left the offset at the end; without going back, the first Read would return 0.
    return Seek(0, reason);
}

// Fewer bytes than asked for is not the end of the file; only 0 is. The loop repeats only after a
// signal.
std::ptrdiff_t InputFile::Read(char* buffer, std::size_t size, std::string& reason) {
    for (;;) {
        const ssize_t read = ::read(Fd(m_handle), buffer, size);
        if (read >= 0) {
            m_position += static_cast<std::uint64_t>(read);
            return read;
        }
        if (errno != EINTR) {
            reason = Reason(errno);
            return -1;
        }
    }
}

// lseek accepts an offset past the end, and the next Read then returns 0. m_position changes only
// on success.
bool InputFile::Seek(std::uint64_t offset, std::string& reason) {
    if (::lseek(Fd(m_handle), static_cast<off_t>(offset), SEEK_SET) < 0) {
        reason = Reason(errno);
        return false;
    }
    m_position = offset;
    return true;
}

TemporaryFile::~TemporaryFile() {
    if (!m_path.empty()) ::unlink(m_path.c_str());
}

bool TemporaryFile::Create(std::string& reason) {
    std::string pattern;
    const int fd = MakeTemporary(pattern, reason);
    if (fd < 0) return false;
    ::close(fd);
    // Set only once the file exists, so the destructor removes nothing that Create did not make.
    m_path = pattern;
    return true;
}

ReplacingFile::~ReplacingFile() {
    Discard();
}

bool ReplacingFile::Create(const std::string& target, std::string& reason) {
    m_target = target;
    struct stat status {};
    if (::stat(target.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            reason = kIsFolder;
            return false;
        }
        if (!S_ISREG(status.st_mode)) {
            // m_temporary stays empty on this path, which tells Commit to skip the fsync and the
            // rename.
            const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd < 0) {
                reason = Reason(errno);
                return false;
            }
            m_handle = fd;
            return true;
        }
        // A write-protected result stays protected, though the folder would allow the rename.
        if (::access(target.c_str(), W_OK) != 0) {
            reason = Reason(errno);
            return false;
        }
        // Through a link: the file it leads to is replaced, and the link stays.
        if (char* real = realpath(target.c_str(), nullptr)) {
            // rename replaces a link itself, not what it leads to, so the resolved path becomes
            // the target.
            m_target = real;
            std::free(real);
        }
    }
    const std::size_t slash = m_target.rfind('/');
    const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    // "out/a.txt" gives "out/.a.txt" plus the suffix. Staying in the target's folder keeps both
    // names on one file system, which rename requires.
    const std::string stem = m_target.substr(0, nameAt) + "." + m_target.substr(nameAt);
    for (unsigned attempt = 0;; ++attempt) {
        const std::string temporary = stem + UniqueSuffix(attempt);
        // O_EXCL makes open fail on a name already taken, instead of writing into someone else's
        // file.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            m_handle = fd;
            m_temporary = temporary;
            return true;
        }
        // Only a taken name is worth another try, up to attempt 100; any other error would come
        // back each time.
        if (errno != EEXIST || attempt == 100) {
            reason = Reason(errno);
            return false;
        }
    }
}

bool ReplacingFile::Write(std::string_view bytes, std::string& reason) {
    return WriteAll(Fd(m_handle), bytes, reason);
}

bool ReplacingFile::Commit(std::string& reason) {
    const int fd = Fd(m_handle);
    // Cleared first, so that Discard after a failure does not close the descriptor a second time.
    m_handle = -1;
    // The bytes must reach the disk before the rename; otherwise a power cut could leave the
    // target's name on incomplete contents.
    const bool synced = m_temporary.empty() || ::fsync(fd) == 0;
    int error = synced ? 0 : errno;
    // close runs whatever happened before, but its error is kept only if there is no earlier one.
    if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
    if (error == 0 && !m_temporary.empty() && ::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        reason = Reason(error);
        Discard();
        return false;
    }
    if (!m_temporary.empty()) {
        // The temporary name no longer exists; once it is cleared, the destructor's Discard has
        // nothing to do.
        m_temporary.clear();
        // The new name on the disk too; the file is already whole under it either way.
        const std::size_t slash = m_target.rfind('/');
        const std::string folder = slash == std::string::npos ? "." : m_target.substr(0, slash + 1);
        const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (directory >= 0) {
            ::fsync(directory);
            ::close(directory);
        }
    }
    return true;
}

// Both members are reset, so a second call, such as the destructor's, does nothing.
void ReplacingFile::Discard() {
    if (m_handle != -1) ::close(Fd(m_handle));
    m_handle = -1;
    if (!m_temporary.empty()) ::unlink(m_temporary.c_str());
    m_temporary.clear();
}

} // namespace sys
