// The system calls of zembrook-check on Windows: paths and the command line in UTF-16 at the
// API, UTF-8 everywhere else; a console is written in UTF-16 so that Chinese reads correctly
// whatever its code page, anything else (a file, a pipe) gets the UTF-8 bytes.
#include "schedule/system/system.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace sys {

namespace {

// Two passes: the first call only measures, the second fills a string of exactly that size. The
// explicit length keeps a terminator out of the result. Empty text returns early because the API
// treats a length of 0 as an error.
std::wstring Wide(std::string_view text) {
    if (text.empty()) return {};
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

// Wide in reverse, with the same two passes: "中" is one UTF-16 unit and becomes three bytes.
std::string Narrow(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size,
                        nullptr, nullptr);
    return narrow;
}

// The system's message for an error code, in the user's language.
std::string Reason(DWORD error) {
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in `text`, hence
    // the cast of a pointer to the pointer and the LocalFree below. IGNORE_INSERTS leaves
    // placeholders such as %1 alone, as there are no arguments to fill them.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string reason = length > 0 ? Narrow(std::wstring_view(text, length)) : std::string();
    if (text) LocalFree(text);
    // System messages end in a line break, which would split the line a caller puts the reason in.
    while (!reason.empty() &&
           (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' '))
        reason.pop_back();
    // A code without a message still gives a reason: 1234 becomes "错误 1234".
    return reason.empty() ? "错误 " + std::to_string(error) : reason;
}

// Handle and Stored convert between the system's type and the integer kept in the classes.
// INVALID_HANDLE_VALUE is stored as -1, the same value the classes use for having no handle.
HANDLE Handle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

std::intptr_t Stored(HANDLE handle) {
    return reinterpret_cast<std::intptr_t>(handle);
}

// WriteFile counts in 32 bits, so at most 1 GiB is offered at a time: 3 GiB takes at least three
// calls. Each call's own count decides how far to advance. What was written before a failure stays
// written.
bool WriteAll(HANDLE handle, std::string_view bytes, std::string& reason) {
    while (!bytes.empty()) {
        const DWORD size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), size, &written, nullptr)) {
            reason = Reason(GetLastError());
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

// FILE_TYPE_CHAR also covers devices such as NUL; GetConsoleMode succeeds only on a real console.
bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode);
}

// How much of `bytes` ends on a whole UTF-8 sequence: a console write must not split one.
std::size_t WholeSequences(std::string_view bytes) {
    const std::size_t size = bytes.size();
    // Looks back for the last lead byte, at most three bytes from the end. For 41 E4 B8 the second
    // step finds E4, which needs 3 bytes and has 2, so 1 is returned and E4 B8 waits. With AD
    // added, E4 is found at the third step with all it needs, and all 4 bytes count as whole.
    for (std::size_t back = 1; back <= std::min<std::size_t>(size, 3); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[size - back]);
        // 10xxxxxx is a continuation byte; the lead byte lies further back.
        if ((byte & 0xC0) == 0x80) continue;
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? size - back : size;
    }
    // Reached for empty input, or when the last three bytes are all continuations: the end of a
    // four-byte character, or malformed text that waiting would not mend.
    return size;
}

// Text for a standard stream; `pending` holds the start of a sequence cut off by the last write.
bool WriteStream(DWORD which, std::string_view bytes, std::string& pending, std::string& reason) {
    const HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        reason = Reason(ERROR_INVALID_HANDLE);
        return false;
    }
    // Files and pipes take the bytes as they are, so a sequence cut between two writes joins up by
    // itself and `pending` is not used.
    if (!IsConsole(handle)) return WriteAll(handle, bytes, reason);
    // Appended before measuring, so that the new bytes complete what was held back. If "中" (E4 B8
    // AD) arrives as E4 and then B8 AD, the first call prints nothing and the second prints the
    // character.
    pending.append(bytes);
    const std::size_t whole = WholeSequences(pending);
    std::wstring text = Wide(std::string_view(pending).substr(0, whole));
    // What stays behind is an unfinished sequence of at most three bytes.
    pending.erase(0, whole);
    std::wstring_view rest(text);
    while (!rest.empty()) {
        DWORD written = 0;
        // A long text goes out in pieces of at most 16384 UTF-16 units.
        const DWORD size = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 1u << 14));
        if (!WriteConsoleW(handle, rest.data(), size, &written, nullptr)) {
            reason = Reason(GetLastError());
            return false;
        }
        rest.remove_prefix(written);
    }
    return true;
}

// One for each stream, so that a character cut off in the output is not completed with bytes meant
// for the error stream.
std::string g_pendingOutput;
std::string g_pendingError;

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, the folder bit too, so without the first test a
    // missing path would pass for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool FileIdentity(const std::string& path, BY_HANDLE_FILE_INFORMATION& information) {
    // "-" is standard input: whatever file the console redirected into it.
    if (path == "-") {
        const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
        // Only a disk file is compared: with a pipe or a console as standard input, the answer is
        // that the file is not known.
        return input != nullptr && input != INVALID_HANDLE_VALUE &&
               GetFileType(input) == FILE_TYPE_DISK && GetFileInformationByHandle(input, &information);
    }
    // Access 0 asks for the file's details and not its contents. BACKUP_SEMANTICS is what lets
    // CreateFileW open a folder.
    const HANDLE handle =
        CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const bool known = GetFileInformationByHandle(handle, &information);
    CloseHandle(handle);
    return known;
}

// A name no other run picks at the same time: the process, a count and the clock.
std::string UniqueSuffix(unsigned attempt) {
    // The clock counts milliseconds since the system started, too coarse to separate two quick
    // attempts; the count does that. Process 812, first attempt, at 5000 ms: ".812-0-5000.tmp".
    std::string suffix = ".";
    suffix += std::to_string(GetCurrentProcessId());
    suffix += '-';
    suffix += std::to_string(attempt);
    suffix += '-';
    suffix += std::to_string(GetTickCount64());
    return suffix + ".tmp";
}

// A name of our own in the temporary folder (the file is made by GetTempFileNameW).
bool TemporaryPath(std::wstring& path, std::string& reason) {
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    // GetTempPathW returns 0 on failure, and the size it needs when the buffer is too small. The 0
    // passed to GetTempFileNameW makes it choose a free name and create an empty file there, which
    // reserves the name.
    if (length == 0 || length > MAX_PATH || GetTempFileNameW(folder, L"zbk", 0, name) == 0) {
        reason = "无法建立临时文件：" + Reason(GetLastError());
        return false;
    }
    // The file now exists, and removing it is up to the caller: OpenCopy opens it to be deleted on
    // close, TemporaryFile deletes it in its destructor.
    path = name;
    return true;
}

} // namespace

std::vector<std::string> Start(int, char**) {
    // The narrow arguments are in the ANSI code page and lose what it cannot spell; the wide
    // command line has every name as typed.
    std::vector<std::string> arguments;
    int count = 0;
    // The pointers and their strings are one block, so a single LocalFree releases them all, after
    // each has been copied. If the split fails, the list is empty, without even the program's
    // path.
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            arguments.push_back(Narrow(wide[i]));
        LocalFree(wide);
    }
    return arguments;
}

// An empty variable counts as unset. Only APPDATA's value gets a subfolder: "D:\Roaming" gives
// "D:\Roaming\Zembrook\", while ZEMBROOK_SETTINGS_DIR is used as it stands.
std::string SettingsFolder() {
    const auto variable = [](const wchar_t* name) -> std::string {
        const wchar_t* value = ::_wgetenv(name);
        return value && *value ? Narrow(value) : "";
    };
    std::string folder = variable(L"ZEMBROOK_SETTINGS_DIR");
    if (folder.empty()) {
        const std::string roaming = variable(L"APPDATA");
        if (roaming.empty()) return {};
        folder = roaming + "\\Zembrook";
    }
    // Windows accepts both separators, so a value ending in "/" is not given a second one.
    if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return folder;
}

bool MakeFolder(const std::string& path, std::string& reason) {
    std::string folder = path;
    // Three characters are kept so that "C:\" stays whole: "C:" alone means the current folder on
    // that drive, not its root.
    while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    const std::wstring wide = Wide(folder);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return true;
        reason = folder + "：不是文件夹";
        return false;
    }
    const std::size_t parent = folder.find_last_of("\\/");
    // In "C:\a" the separator is at 2, so the recursion stops below the drive's root. For "C:\a\b"
    // it is at 4, and "C:\a" is made first.
    if (parent != std::string::npos && parent > 2 && !MakeFolder(folder.substr(0, parent), reason)) return false;
    // ERROR_ALREADY_EXISTS means that something else made the folder after the check above, and is
    // accepted.
    if (!::CreateDirectoryW(wide.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
        reason = Reason(::GetLastError());
        return false;
    }
    return true;
}

std::FILE* OpenForWriting(const std::string& path) {
    return ::_wfopen(Wide(path).c_str(), L"wb");
}

std::string FileName(std::string_view path) {
    // The colon counts too: "C:a.txt", a name relative to the drive's current folder, gives
    // "a.txt".
    const std::size_t slash = path.find_last_of("\\/:");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[16] = {};
    // The Windows localtime_s takes the result first and returns 0 on success, the reverse of what
    // localtime_r's pointer suggests.
    if (::localtime_s(&local, &now) != 0 ||
        std::strftime(text, sizeof text, "%Y-%m-%d", &local) == 0)
        return {};
    return text;
}

std::string ProgramName(std::string_view path) {
    std::string name = FileName(path);
    // More than four characters, so that a file called just ".exe" keeps a name.
    if (name.size() > 4) {
        std::string ending = name.substr(name.size() - 4);
        // Only the copied ending is lowered, for the comparison: "Check.EXE" gives "Check", with
        // its capital.
        std::transform(ending.begin(), ending.end(), ending.begin(), [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        });
        if (ending == ".exe") name.resize(name.size() - 4);
    }
    return name;
}

bool WriteStandardOutput(std::string_view bytes, std::string& reason) {
    return WriteStream(STD_OUTPUT_HANDLE, bytes, g_pendingOutput, reason);
}

bool FinishStandardOutput(std::string& reason) {
    const HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
    // Only a disk file is flushed: on a pipe FlushFileBuffers would wait until the reader had
    // taken everything.
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE && !IsConsole(handle) &&
        GetFileType(handle) == FILE_TYPE_DISK && !FlushFileBuffers(handle)) {
        reason = Reason(GetLastError());
        return false;
    }
    return true;
}

bool StandardOutputIsTerminal() {
    return IsConsole(GetStdHandle(STD_OUTPUT_HANDLE));
}

bool StandardErrorIsTerminal() {
    return IsConsole(GetStdHandle(STD_ERROR_HANDLE));
}

void WriteStandardError(std::string_view text) {
    std::string ignored;
    WriteStream(STD_ERROR_HANDLE, text, g_pendingError, ignored);
}

bool SameFile(const std::string& first, const std::string& second) {
    BY_HANDLE_FILE_INFORMATION a{};
    BY_HANDLE_FILE_INFORMATION b{};
    // The index is unique only within its volume and comes in two 32-bit halves, so all three
    // numbers must agree. A path that cannot be opened is the same as nothing.
    return FileIdentity(first, a) && FileIdentity(second, b) &&
           a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

std::optional<FileStamp> StampOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    // Size and time arrive as two 32-bit halves. A high half of 1 and a low half of 5 make
    // 4294967301 bytes. The time is in units of 100 ns, so stamps are only for comparing with
    // others from this system.
    return FileStamp{(std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow,
                     static_cast<std::int64_t>((std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) |
                                               data.ftLastWriteTime.dwLowDateTime),
                     (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0};
}

InputFile::~InputFile() {
    if (m_handle != -1) CloseHandle(Handle(m_handle));
}

bool InputFile::Open(const std::string& path, std::string& reason) {
    if (path == "-") return OpenCopy(Stored(GetStdHandle(STD_INPUT_HANDLE)), reason);
    const std::wstring wide = Wide(path);
    // CreateFileW would refuse a folder with a mere "access denied"; asking first gives the
    // clearer reason.
    if (IsFolder(wide)) {
        reason = kIsFolder;
        return false;
    }
    // Sharing for writing is needed to open a file that another program still holds open for
    // writing.
    const HANDLE handle =
        CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        reason = Reason(GetLastError());
        return false;
    }
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        // A pipe, a device: read once, as standard input is.
        const bool copied = OpenCopy(Stored(handle), reason);
        CloseHandle(handle);
        return copied;
    }
    m_handle = Stored(handle);
    LARGE_INTEGER size{};
    if (GetFileSizeEx(handle, &size)) m_size = static_cast<std::uint64_t>(size.QuadPart);
    return true;
}

// Leaves `from` open for the caller. The copy belongs to this object, whose destructor closes it
// and so deletes it.
bool InputFile::OpenCopy(std::intptr_t from, std::string& reason) {
    std::wstring path;
    if (!TemporaryPath(path, reason)) return false;
    // CREATE_ALWAYS reopens the empty file TemporaryPath has just made. DELETE_ON_CLOSE removes it
    // with the handle, even when the process is ended early.
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        reason = "无法建立临时文件：" + Reason(GetLastError());
        return false;
    }
    m_handle = Stored(handle);
    const HANDLE input = Handle(from);
    std::string buffer(64 * 1024, '\0');
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(input, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr)) {
            const DWORD error = GetLastError();
            // A pipe whose writer has closed its end reports an error rather than 0 bytes; here
            // that is the normal end of the input.
            if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) break;
            reason = Reason(error);
            return false;
        }
        if (read == 0) break;
        if (!WriteAll(handle, std::string_view(buffer.data(), read), reason)) return false;
        // Added up here, because a pipe has no size to ask for.
        m_size += read;
    }
    // The file pointer stands behind the last byte written; reading has to start from 0.
    return Seek(0, reason);
}

std::ptrdiff_t InputFile::Read(char* buffer, std::size_t size, std::string& reason) {
    DWORD read = 0;
    // ReadFile counts in 32 bits, so a larger request is cut to 1 GiB and returns less than was
    // asked. Callers go on until they get 0.
    const DWORD most = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!ReadFile(Handle(m_handle), buffer, most, &read, nullptr)) {
        const DWORD error = GetLastError();
        if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
        reason = Reason(error);
        return -1;
    }
    m_position += read;
    return static_cast<std::ptrdiff_t>(read);
}

// An offset past the end is accepted, and the next Read then returns 0. m_position changes only
// when the move succeeded.
bool InputFile::Seek(std::uint64_t offset, std::string& reason) {
    LARGE_INTEGER distance{};
    distance.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(Handle(m_handle), distance, nullptr, FILE_BEGIN)) {
        reason = Reason(GetLastError());
        return false;
    }
    m_position = offset;
    return true;
}

TemporaryFile::~TemporaryFile() {
    if (!m_path.empty()) DeleteFileW(Wide(m_path).c_str());
}

bool TemporaryFile::Create(std::string& reason) {
    std::wstring path;
    if (!TemporaryPath(path, reason)) return false;
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        reason = "无法建立临时文件：" + Reason(GetLastError());
        return false;
    }
    // Closed at once: the handle was opened without sharing, and the library could not open the
    // path while it is held.
    CloseHandle(handle);
    // The short form has no characters outside the ANSI code page (a user name in Chinese).
    wchar_t shortPath[MAX_PATH];
    // Returns 0 on failure and the size needed when the buffer is too small. In both cases the
    // long path is used.
    const DWORD length = GetShortPathNameW(path.c_str(), shortPath, MAX_PATH);
    m_path = Narrow(length > 0 && length < MAX_PATH ? std::wstring_view(shortPath, length)
                                                    : std::wstring_view(path));
    return true;
}

ReplacingFile::~ReplacingFile() {
    Discard();
}

// Refuses a folder, writes straight to a device, and for the rest opens a new file beside the
// target, which is not touched until Commit.
bool ReplacingFile::Create(const std::string& target, std::string& reason) {
    m_target = target;
    const std::wstring wide = Wide(target);
    if (IsFolder(wide)) {
        reason = kIsFolder;
        return false;
    }
    // A device name (NUL, CON, a named pipe) cannot be replaced: write to it.
    const HANDLE existing =
        CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (existing != INVALID_HANDLE_VALUE) {
        if (GetFileType(existing) != FILE_TYPE_DISK) {
            // m_temporary stays empty, and Commit takes that to mean there is nothing to flush or
            // move.
            m_handle = Stored(existing);
            return true;
        }
        // Held open without sharing for deletion, the target could not be replaced in Commit.
        CloseHandle(existing);
    }
    const std::size_t slash = target.find_last_of("\\/");
    const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    // "out\a.txt" gives "out\.a.txt" plus the suffix. In the same folder the final move is a
    // rename within one volume, not a copy.
    const std::string stem = target.substr(0, nameAt) + "." + target.substr(nameAt);
    for (unsigned attempt = 0;; ++attempt) {
        const std::string temporary = stem + UniqueSuffix(attempt);
        // CREATE_NEW fails on a name already taken, so another run's file is never overwritten.
        const HANDLE handle = CreateFileW(Wide(temporary).c_str(), GENERIC_WRITE, 0, nullptr,
                                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            m_handle = Stored(handle);
            m_temporary = temporary;
            return true;
        }
        const DWORD error = GetLastError();
        // Only a taken name leads to another try, up to attempt 100; a missing folder or denied
        // access ends at once.
        if ((error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) || attempt == 100) {
            reason = Reason(error);
            return false;
        }
    }
}

bool ReplacingFile::Write(std::string_view bytes, std::string& reason) {
    return WriteAll(Handle(m_handle), bytes, reason);
}

bool ReplacingFile::Commit(std::string& reason) {
    const HANDLE handle = Handle(m_handle);
    // Given up before anything can fail, so that Discard does not close the same handle twice.
    m_handle = -1;
    DWORD error = 0;
    // The contents go to the disk before the name does; the first error is the one reported.
    if (!m_temporary.empty() && !FlushFileBuffers(handle)) error = GetLastError();
    // The close has to come before the move: the file was opened without sharing and cannot be
    // renamed while the handle is open.
    if (!CloseHandle(handle) && error == 0) error = GetLastError();
    // REPLACE_EXISTING lets the move take over the old file's name, and WRITE_THROUGH returns only
    // once the move is on the disk.
    if (error == 0 && !m_temporary.empty() &&
        !MoveFileExW(Wide(m_temporary).c_str(), Wide(m_target).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = GetLastError();
    if (error != 0) {
        reason = Reason(error);
        // Removes the temporary file, which after a failed move still lies beside the target.
        Discard();
        return false;
    }
    // The temporary name is gone, and clearing it leaves the destructor's Discard nothing to
    // delete.
    m_temporary.clear();
    return true;
}

void ReplacingFile::Discard() {
    // Closed before the deletion, which would fail on a file still open without sharing. Both
    // members are reset, so calling this again does nothing.
    if (m_handle != -1) CloseHandle(Handle(m_handle));
    m_handle = -1;
    if (!m_temporary.empty()) DeleteFileW(Wide(m_temporary).c_str());
    m_temporary.clear();
}

} // namespace sys
