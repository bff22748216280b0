// Win32 backend: the command line as the system splits it.
#include <windows.h>
#include <shellapi.h>

#include "platform/toolkit.h"
#include "platform/win32/utf16.h"

namespace platform::toolkit {

std::vector<std::string> CommandLine(int, char**) {
    // The UTF-16 command line, not argv: the C runtime's argv is in the ANSI code page and
    // loses every character outside it.
    std::vector<std::string> arguments;
    int count = 0;
    if (LPWSTR* split = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            arguments.push_back(win32::ToUtf8(split[i]));
        ::LocalFree(split);
    }
    return arguments;
}

} // namespace platform::toolkit
