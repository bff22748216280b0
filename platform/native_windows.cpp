// The Windows side of native.h: the only file that includes <windows.h>.
#include "platform/native.h"

#include <windows.h>
#include <shellapi.h>

namespace platform::native {

namespace {

std::string ToUtf8(const wchar_t* text) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // Passing -1 makes the size count the terminating zero: "abc" gives 4, an empty text 1 and a
    // failure 0. The last two both return an empty string.
    if (size <= 1)
        return {};
    // Sized without the terminator, 3 bytes for that 4; the second call writes the terminator onto
    // the string's own.
    std::string utf8(static_cast<std::size_t>(size - 1), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::wstring ToUtf16(const std::string& text) {
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (size <= 1)
        return {};
    std::wstring utf16(static_cast<std::size_t>(size - 1), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, utf16.data(), size);
    return utf16;
}

} // namespace

std::optional<std::vector<std::string>> CommandLine() {
    std::vector<std::string> arguments;
    int count = 0;
    // The array and its strings are one block, so a single LocalFree releases them once they are
    // copied.
    if (LPWSTR* split = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            arguments.push_back(ToUtf8(split[i]));
        ::LocalFree(split);
    }
    return arguments;
}

void* SystemMenu(std::uintptr_t windowId) {
    // FALSE gives the window's own copy of the menu to change; TRUE would reset it to the default.
    return ::GetSystemMenu(reinterpret_cast<HWND>(windowId), FALSE);
}

bool AppendMenuItem(void* menu, bool separator, unsigned id, const std::string& text) {
    const std::wstring label = ToUtf16(text);
    return ::AppendMenuW(static_cast<HMENU>(menu), separator ? MF_SEPARATOR : MF_STRING, id,
                         separator ? nullptr : label.c_str()) != FALSE;
}

std::optional<unsigned> SystemCommand(const void* message) {
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->message != WM_SYSCOMMAND)
        return std::nullopt;
    // The low four bits stay in; DialogEvents::SysCommand clears them for its lookup.
    return static_cast<unsigned>(msg->wParam);
}

} // namespace platform::native
