// The Win32 document window's own state, shared by the files that make it: the window and its
// status line (frame_window.cpp), its owner-data lists (frame_lists.cpp). Windows types; for
// the backend's files only.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "platform/frame_toolkit.h"

class CFrameWnd;

namespace platform::win32 {

constexpr UINT kPostedCall = WM_APP + 1; // lParam: a std::function<void()> to run and delete
// The controls' IDs, far from the window's commands (a control's notification is no command).
constexpr int kListId[2] = {0x7100, 0x7101};
constexpr int kStatusId = 0x7102;
constexpr int kProgressId = 0x7103;
constexpr int kCancelId = IDCANCEL;
constexpr int kPlaceholderId = 0x7104;
constexpr int kProgressTextId = 0x7105;

template <class Function> inline Function User32(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void (*)()>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), name)));
}

inline UINT DpiOf(HWND window) {
    static const auto getDpiForWindow = User32<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
    if (getDpiForWindow && window) return getDpiForWindow(window);
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}

struct Frame {
    Frame(CFrameWnd& owner, const toolkit::FrameLayout& given) : frame(owner), layout(given) {}
    CFrameWnd& frame;
    toolkit::FrameLayout layout;
    HWND window = nullptr;
    HWND lists[2] = {};
    HWND placeholder = nullptr;
    HWND status = nullptr;
    HWND progressText = nullptr;
    HWND progress = nullptr;
    HWND cancel = nullptr;
    HMENU menu = nullptr;
    HACCEL accelerators = nullptr;
    HFONT font = nullptr;
    UINT dpi = 96;
    SIZE baseUnits{6, 13}; // the font's average character width and its height
    std::vector<toolkit::ListColumn> columns[2];
    HWND lastFocus = nullptr; // the control that had the focus when the window lost it
    bool progressShown = false;
    bool placeholderShown = false;
    bool finished = false;
};

inline Frame* FrameOf(HWND window) {
    return reinterpret_cast<Frame*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

inline Frame* FrameOfList(HWND list) {
    return list ? FrameOf(::GetParent(list)) : nullptr;
}

inline int ListIndex(const Frame& frame, HWND list) {
    return list == frame.lists[0] ? 0 : list == frame.lists[1] ? 1 : -1;
}

// A list's column as wide as its characters at the window's font (frame_window.cpp).
int ColumnPixels(const Frame& frame, const toolkit::ListColumn& column);

// The lists (frame_lists.cpp): made, their columns put in, their notices answered, and Enter on
// the focused row taken as its activation.
HWND MakeList(Frame& frame, int which);
void InsertColumns(Frame& frame, int which);
// A list's last column, where it holds text (a verdict), takes the room the others leave, as
// wide as its characters at least.
void StretchLastColumn(Frame& frame, int which);
void ActivateFocusedRow(Frame& frame);
LRESULT OnListNotify(Frame& frame, int which, NMHDR* header);

} // namespace platform::win32
