// Every file that ships says what it is in its version block, as Explorer's Details show it:
// the program's version and the file's own name.
// Usage: version_test.exe VERSION FILE... (each FILE's version block must give VERSION, e.g. 1.0.0.1)
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::wstring Wide(const char* text) {
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size - 1 : 0), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), size);
    return wide;
}

// Looks only in the string table with this key; a block whose strings stand under another gives an
// empty result, just like a missing name. The reported length counts the terminator, which is
// dropped.
std::wstring Value(const std::vector<char>& block, const wchar_t* name) {
    wchar_t* text = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\080404b0\\") + name;
    if (!::VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&text), &length) || !text)
        return {};
    return std::wstring(text, length > 0 ? length - 1 : 0);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::wstring version = Wide(argv[1]);
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        const std::wstring path = Wide(argv[i]);
        // Without a separator the search gives npos, and adding 1 wraps to 0, so the whole path is
        // the name.
        const std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
        // A file without version data reports size 0, which leaves the block empty.
        std::vector<char> block(::GetFileVersionInfoSizeW(path.c_str(), nullptr));
        if (block.empty() || !::GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(block.size()),
                                                    block.data())) {
            std::printf("FAIL: %s has no version block\n", argv[i]);
            ++failures;
            continue;
        }
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT length = 0;
        ::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length);
        wchar_t numbers[64];
        // Each 32-bit half holds two numbers, the high word first: 0x00010000 and 0x00000001 give
        // 1.0.0.1.
        std::swprintf(numbers, 64, L"%u.%u.%u.%u", HIWORD(fixed->dwFileVersionMS),
                      LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
                      LOWORD(fixed->dwFileVersionLS));
        // Compared as text, so VERSION needs all four parts.
        if (numbers != version) {
            std::printf("FAIL: %s is version %ls\n", argv[i], numbers);
            ++failures;
        }
        const std::wstring original = Value(block, L"OriginalFilename");
        // Case is ignored, as in Windows file names. A missing entry is empty and fails here.
        if (::CompareStringOrdinal(original.c_str(), -1, name.c_str(), -1, TRUE) != CSTR_EQUAL) {
            std::printf("FAIL: %s calls itself %ls\n", argv[i], original.c_str());
            ++failures;
        }
        if (Value(block, L"FileDescription").empty() || Value(block, L"ProductName").empty()) {
            std::printf("FAIL: %s does not say what it is\n", argv[i]);
            ++failures;
        }
    }
    if (failures == 0) std::printf("every file gives version %s and its own name\n", argv[1]);
    // The exit code counts failed checks, not files: one file can add up to three.
    return failures;
}
