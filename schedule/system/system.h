// Every call zembrook-check makes into the operating system: files by their UTF-8 path, the
// standard streams, the command line. One implementation a system (system_posix.cpp,
// system_windows.cpp). A failure gives false and the system's own reason in `reason`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

// The reason given for a folder where a file is wanted.
inline constexpr char kIsFolder[] = "这是文件夹，不是文件";

// Prepares the process (a closed standard stream, the language of the system's messages) and
// returns the arguments in UTF-8, the program's own path first.
std::vector<std::string> Start(int argc, char** argv);

// A path's last part: the file's own name, without its folder.
std::string FileName(std::string_view path);
// The parts of a file's name the programs go by (file_names.cpp, the same on every system):
// its ending in lower case without the dot ("xlsx"; "" for none), its name without the
// ending, and its folder with the separator after it ("" for none).
std::string FileEnding(std::string_view path);
std::string FileStem(std::string_view path);
std::string FileFolder(std::string_view path);
// Today's date where the user is, "2026-12-15".
std::string Today();

// The program's name as it was started, without its folder (on Windows also without ".exe").
std::string ProgramName(std::string_view path);

// Standard output, unbuffered: every byte is written, or false. Finish closes it, so that a
// failure the system reports only then is not lost either.
bool WriteStandardOutput(std::string_view bytes, std::string& reason);
bool FinishStandardOutput(std::string& reason);
// Whether standard output, or standard error, is a terminal (a console window) rather than a
// file or a pipe.
bool StandardOutputIsTerminal();
bool StandardErrorIsTerminal();
// Standard error, as well as it goes: there is nowhere left to report its own failure.
void WriteStandardError(std::string_view text);

// True when both paths name one existing file, whatever the spelling or link that leads there;
// "-" names the file standard input reads.
bool SameFile(const std::string& first, const std::string& second);

// What tells one version of a file from the next: its size and when it was last written.
struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t written = 0; // in the system's own units
    bool regular = true;      // a file of bytes: no folder, pipe or device
    bool operator==(const FileStamp&) const = default;
};
// Nothing where the file cannot be looked at.
std::optional<FileStamp> StampOf(const std::string& path);

// A file being read. Standard input ("-"), and any other input that can be read only once (a
// pipe, a device), is first copied to a temporary file, so that it can be read more than once,
// like any file, without being held in memory.
class InputFile {
public:
    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    bool Open(const std::string& path, std::string& reason);
    // Up to `size` bytes into `buffer`: how many were read (0 at the end), or -1.
    std::ptrdiff_t Read(char* buffer, std::size_t size, std::string& reason);
    // Goes to `offset` bytes from the start.
    bool Seek(std::uint64_t offset, std::string& reason);
    // The file's size when it was opened, and how far it has been read.
    std::uint64_t Size() const { return m_size; }
    std::uint64_t Position() const { return m_position; }

private:
    // Reads the stream `from` (a descriptor; on Windows a handle) into a temporary file of
    // ours, and opens that.
    bool OpenCopy(std::intptr_t from, std::string& reason);

    std::intptr_t m_handle = -1;
    std::uint64_t m_size = 0;
    std::uint64_t m_position = 0;
};

// The folder the user's settings are kept in, with the separator after it: the folder
// $ZEMBROOK_SETTINGS_DIR names where it is set, else $XDG_CONFIG_HOME/zembrook (or
// ~/.config/zembrook), on Windows %APPDATA%\Zembrook. "" where the system gives none.
std::string SettingsFolder();
// Makes the folder `path` names (and those above it) where it does not exist yet.
bool MakeFolder(const std::string& path, std::string& reason);

// A file opened for writing from the start, by its UTF-8 path; nullptr with errno set on failure.
std::FILE* OpenForWriting(const std::string& path);

// An empty file of our own in the system's temporary folder, for a library that writes to a
// path; removed when this goes.
class TemporaryFile {
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    bool Create(std::string& reason);
    // Its path in UTF-8 (on Windows a short path, so that a library's narrow fopen finds it).
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// A file written in full beside its target and then put in the target's place in one step, so
// that the target is never seen half-written and stays as it was on any failure. A device
// (such as /dev/null or NUL) cannot be replaced and is written directly.
class ReplacingFile {
public:
    ReplacingFile() = default;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile(); // discards what was not committed

    bool Create(const std::string& target, std::string& reason);
    bool Write(std::string_view bytes, std::string& reason);
    // Flushes to the disk, closes, and puts the file in the target's place.
    bool Commit(std::string& reason);
    // Closes and removes the temporary file; the target stays as it was.
    void Discard();

private:
    std::intptr_t m_handle = -1;
    std::string m_target;    // the file replaced (a link followed)
    std::string m_temporary; // empty when writing a device directly
};

} // namespace sys
