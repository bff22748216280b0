/*
 * Converts texts between UTF-8 and UTF-16, first asking the system for the size needed and then
 * filling a string of that size, and reads a window's text as UTF-16.
 */
#include "platform/win32/utf16.h"

#include <windows.h>

namespace platform::win32 {

std::string ToUtf8(const wchar_t* text) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // The size counts the closing null: "abc" gives 4 and a string of 3. A failed call gives 0 and
    // an empty text 1.
    if (size <= 1)
        return {};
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

std::wstring WindowText(HWND window) {
    // One unit more than the length, for the null the system writes; the resize then keeps only
    // what was copied.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

} // namespace platform::win32
