// Win32 backend: the process, and message boxes.
#include <windows.h>

#include <commctrl.h>

#include "platform/toolkit.h"
#include "platform/win32/utf16.h"
#include "platform/win32/window.h"

namespace platform::toolkit {

int RunApplication(int, char**, const std::function<int()>& body) {
    // The common controls of the manifest's version 6, with the visual styles.
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&classes);
    return body();
}

std::string ExecutableName() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    if (const std::size_t dot = name.find_last_of(L'.'); dot != std::wstring::npos && dot > 0)
        name.resize(dot);
    return win32::ToUtf8(name.c_str());
}

namespace {
BOOL CALLBACK FindEnabledWindow(HWND window, LPARAM found) {
    if (!::IsWindowVisible(window) || !::IsWindowEnabled(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}
} // namespace

WindowHandle ActiveModalWindow() {
    // A modal window disables its owner, so the one window of ours still enabled is the one in use.
    HWND active = ::GetActiveWindow();
    if (active && ::IsWindowEnabled(active)) return win32::HandleOf(active);
    HWND found = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindEnabledWindow,
                        reinterpret_cast<LPARAM>(&found));
    return win32::HandleOf(found);
}

void ShowMessageBox(const std::string& caption, const std::string& text) {
    ::MessageBoxW(win32::HwndOf(ActiveModalWindow()), win32::ToUtf16(text).c_str(),
                  win32::ToUtf16(caption).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

} // namespace platform::toolkit
