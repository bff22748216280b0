// Win32 backend: the program's UTF-8 texts and the system's UTF-16 ones, converted only here,
// at the boundary; and a window's own text as the system holds it.
#pragma once

#include <windows.h>

#include <string>

namespace platform::win32 {

std::string ToUtf8(const wchar_t* text);
std::wstring ToUtf16(const std::string& text);
std::wstring WindowText(HWND window);

} // namespace platform::win32
