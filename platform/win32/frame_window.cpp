// Win32 backend: a document window (CFrameWnd): a top-level window of our own class with a menu
// bar and its accelerators, two report-view lists one above the other (frame_lists.cpp), a text
// in their place while there is nothing to list, a status bar with a progress bar and 取消 over
// its right end; files dropped on it, calls posted to it, and its font and layout kept right as
// it moves between monitors of different DPI.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <memory>

#include "platform/frame_events.h"
#include "platform/frame_toolkit.h"
#include "platform/win32/accessible_name.h"
#include "platform/win32/frame_loop.h"
#include "platform/win32/frame_state.h"
#include "platform/win32/utf16.h"
#include "platform/win32/window.h"

namespace platform::win32 {

// The width is counted in average characters of the current font, plus 12 pixels at 96 DPI scaled
// to the monitor: width 10 with a base unit of 6 gives 60 + 12 = 72 pixels, and with a base unit
// of 9 at 144 DPI 90 + 18 = 108. Right after MakeFont only, as baseUnits comes from there.
int ColumnPixels(const Frame& frame, const toolkit::ListColumn& column) {
    return column.width * frame.baseUnits.cx + MulDiv(12, static_cast<int>(frame.dpi), 96);
}

namespace {

constexpr wchar_t kClassName[] = L"ZembrookFrame";


// 宋体 9 pt at the window's DPI, and its dialog base units, as the dialogs have them.
void MakeFont(Frame& frame) {
    // The negative height asks for the character height without internal leading: 9 pt is 12
    // pixels at 96 DPI and 18 at 144.
    frame.font = ::CreateFontW(-MulDiv(9, static_cast<int>(frame.dpi), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                               FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH | FF_DONTCARE, L"宋体");
    HDC dc = ::GetDC(frame.window);
    HGDIOBJ previous = ::SelectObject(dc, frame.font);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    SIZE letters{};
    constexpr wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    ::GetTextExtentPoint32W(dc, kLetters, 52, &letters);
    ::SelectObject(dc, previous);
    ::ReleaseDC(frame.window, dc);
    // The average width of the 52 letters, rounded to the nearest pixel: a run of 312 pixels gives
    // 312 / 26 = 12, then (12 + 1) / 2 = 6. FromDialogX, FromDialogY, ColumnPixels and the row
    // height in LayOut all build on these two numbers.
    frame.baseUnits = {(letters.cx / 26 + 1) / 2, metrics.tmHeight};
}

// A horizontal dialog unit is a quarter of the base width: 40 units at a base width of 6 are 60
// pixels.
int FromDialogX(const Frame& frame, int x) {
    return MulDiv(x, frame.baseUnits.cx, 4);
}

// A vertical dialog unit is an eighth of the base height: 40 units at a base height of 12 are 60
// pixels.
int FromDialogY(const Frame& frame, int y) {
    return MulDiv(y, frame.baseUnits.cy, 8);
}

// The progress bar is left out, as it draws no text. The handles must exist already, so OnCreate
// calls this after making its last control.
void SetFonts(Frame& frame) {
    for (HWND child : {frame.lists[0], frame.lists[1], frame.placeholder, frame.status, frame.progressText,
                       frame.cancel})
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(frame.font), TRUE);
}

// A new font for a new DPI: the controls take it before the old one goes.
void ReplaceFont(Frame& frame) {
    HFONT old = frame.font;
    MakeFont(frame);
    SetFonts(frame);
    if (old) ::DeleteObject(old);
}


// The status bar's text on the left; the progress, its text and 取消 over its right end.
void LayOutStatus(Frame& frame) {
    ::SendMessageW(frame.status, WM_SIZE, 0, 0);
    RECT bar{};
    ::GetClientRect(frame.status, &bar);
    const int width = bar.right;
    const int grip = ::GetSystemMetrics(SM_CXVSCROLL);
    const int button = FromDialogX(frame, 40);
    const int meter = FromDialogX(frame, 100);
    const int text = FromDialogX(frame, 150);
    // While the progress is hidden the text part takes the whole bar. Otherwise, at a base width
    // of 6 and a scroll bar 17 pixels wide, room is 60 + 150 + 225 + 17 + 12 = 464: the three
    // controls, the size grip and three gaps of 4. A bar of 1000 pixels then keeps 536 for its
    // text.
    const int room = frame.progressShown ? button + meter + text + grip + 12 : 0;
    // The -1 lets the second part run to the bar's right edge.
    int parts[2] = {std::max(0, width - room), -1};
    ::SendMessageW(frame.status, SB_SETPARTS, frame.progressShown ? 2 : 1, reinterpret_cast<LPARAM>(parts));
    // The three controls are children of the frame and not of the bar, so the bar's rectangle has
    // to be turned from screen into frame coordinates. HWND_TOP puts them above the bar, whose
    // WS_CLIPSIBLINGS keeps it from painting over them.
    RECT place{};
    ::GetWindowRect(frame.status, &place);
    ::MapWindowPoints(nullptr, frame.window, reinterpret_cast<POINT*>(&place), 2);
    const int height = place.bottom - place.top - 4;
    int x = parts[0] + 4;
    const int y = place.top + 3;
    ::SetWindowPos(frame.progressText, HWND_TOP, x, y, text, height, SWP_NOACTIVATE);
    x += text + 4;
    ::SetWindowPos(frame.progress, HWND_TOP, x, y + 1, meter, height - 2, SWP_NOACTIVATE);
    x += meter + 4;
    ::SetWindowPos(frame.cancel, HWND_TOP, x, y - 1, button, height + 1, SWP_NOACTIVATE);
    // SW_SHOWNA shows a control without activating it, so progress that appears does not take the
    // focus.
    for (HWND part : {frame.progressText, frame.progress, frame.cancel})
        ::ShowWindow(part, frame.progressShown ? SW_SHOWNA : SW_HIDE);
}

void LayOut(Frame& frame) {
    RECT client{};
    ::GetClientRect(frame.window, &client);
    // The status bar goes first: the WM_SIZE sent to it there makes it move and size itself, and
    // its height is read below to find where the lists must end.
    LayOutStatus(frame);
    RECT status{};
    ::GetWindowRect(frame.status, &status);
    const int bottom = client.bottom - (status.bottom - status.top);
    // The list above shows seven rows where the window has room (a workbook's sheets), at
    // most close to half of it; the one below the rest.
    const int gap = MulDiv(4, static_cast<int>(frame.dpi), 96);
    const int row = frame.baseUnits.cy + MulDiv(5, static_cast<int>(frame.dpi), 96);
    // With a row of 17 pixels the list wants 8 * 17 + 8 = 144. A bottom of 500 and a gap of 4
    // allow up to 223, so it gets 144; a bottom of 204 allows 90, so it gets 90. The inner max
    // keeps the upper limit from falling under the lower one of four rows, which std::clamp
    // requires.
    const int upper = std::clamp(8 * row + row / 2, 4 * row, std::max(4 * row, (bottom - gap) * 45 / 100));
    ::SetWindowPos(frame.lists[0], nullptr, 0, 0, client.right, upper, SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(frame.lists[1], nullptr, 0, upper + gap, client.right, std::max(0, bottom - upper - gap),
                   SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(frame.placeholder, nullptr, 0, 0, client.right, std::max(0, bottom), SWP_NOZORDER | SWP_NOACTIVATE);
    for (int which = 0; which < 2; ++which)
        StretchLastColumn(frame, which);
}

// A menu entry's text with its shortcut after a tab, as Windows menus show one.
std::wstring MenuText(const toolkit::FrameLayout& layout, const toolkit::FrameMenuItem& item) {
    std::wstring text = ToUtf16(item.text);
    // The first shortcut listed for the command is the one shown; further ones still work as
    // accelerators. Control and shift with the key S give a tab and "Ctrl+Shift+S", and kKeyF1 + 4
    // gives "F5".
    for (const toolkit::FrameShortcut& shortcut : layout.shortcuts) {
        if (shortcut.command != item.command) continue;
        std::wstring keys = shortcut.control ? L"Ctrl+" : L"";
        if (shortcut.shift) keys += L"Shift+";
        if (shortcut.key >= toolkit::kKeyF1 && shortcut.key < toolkit::kKeyF1 + 12)
            keys += L"F" + std::to_wstring(shortcut.key - toolkit::kKeyF1 + 1);
        else if (shortcut.key == toolkit::kKeyEscape)
            keys += L"Esc";
        else
            keys += static_cast<wchar_t>(shortcut.key);
        text += L"\t" + keys;
        break;
    }
    return text;
}

// Builds the menu bar and the accelerator table from the same layout, so a shortcut sends the same
// command number as its menu entry. Runs before the window exists, because CreateWindowExW takes
// the finished menu.
void MakeMenu(Frame& frame) {
    frame.menu = ::CreateMenu();
    for (const toolkit::FrameMenu& menu : frame.layout.menus) {
        HMENU popup = ::CreatePopupMenu();
        for (const toolkit::FrameMenuItem& item : menu.items) {
            // Command 0 marks a separator, so it cannot serve as the number of a real entry.
            if (item.command == 0) ::AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
            else ::AppendMenuW(popup, MF_STRING, item.command, MenuText(frame.layout, item).c_str());
        }
        ::AppendMenuW(frame.menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), ToUtf16(menu.title).c_str());
    }
    std::vector<ACCEL> accelerators;
    for (const toolkit::FrameShortcut& shortcut : frame.layout.shortcuts) {
        // FVIRTKEY makes the key a virtual-key code and not a character, so function keys and Esc
        // work, and Caps Lock makes no difference to letters.
        BYTE flags = FVIRTKEY;
        if (shortcut.control) flags |= FCONTROL;
        if (shortcut.shift) flags |= FSHIFT;
        accelerators.push_back({flags, static_cast<WORD>(shortcut.key), static_cast<WORD>(shortcut.command)});
    }
    // Without shortcuts the handle stays null, which TranslateFrameMessage and the clean-up in
    // RunFrame test for.
    if (!accelerators.empty())
        frame.accelerators = ::CreateAcceleratorTableW(accelerators.data(), static_cast<int>(accelerators.size()));
}

// The DPI comes first, as the font needs it, and the font before the children that use it. They
// are made with no size; the WM_SIZE that follows WM_CREATE lays them out. Their order of creation
// is also their order for the Tab key.
void OnCreate(Frame& frame, HWND window) {
    frame.window = window;
    frame.dpi = DpiOf(window);
    MakeFont(frame);
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    frame.placeholder = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX, 0, 0, 0, 0, window,
                                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPlaceholderId)), instance, nullptr);
    frame.lists[0] = MakeList(frame, 0);
    frame.lists[1] = MakeList(frame, 1);
    frame.status = ::CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP | WS_CLIPSIBLINGS,
                                     0, 0, 0, 0, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStatusId)),
                                     instance, nullptr);
    SetAccessibleName(frame.status, L"状态");
    frame.progressText = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_LEFTNOWORDWRAP | SS_CENTERIMAGE | SS_NOPREFIX, 0, 0, 0, 0,
                                           window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kProgressTextId)),
                                           instance, nullptr);
    frame.progress = ::CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | PBS_SMOOTH, 0, 0, 0, 0, window,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(kProgressId)), instance, nullptr);
    SetAccessibleName(frame.progress, L"进度");
    frame.cancel = ::CreateWindowExW(0, L"BUTTON", L"取消", WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, window,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCancelId)), instance, nullptr);
    SetFonts(frame);
    ::DragAcceptFiles(window, TRUE);
}

// The order matters: the new DPI gives the font, the font gives the base units, and the base units
// give the column widths.
void OnDpiChanged(Frame& frame, UINT dpi, const RECT& suggested) {
    frame.dpi = dpi;
    ReplaceFont(frame);
    for (int which = 0; which < 2; ++which) {
        for (std::size_t i = 0; i < frame.columns[which].size(); ++i)
            ::SendMessageW(frame.lists[which], LVM_SETCOLUMNWIDTH, i, ColumnPixels(frame, frame.columns[which][i]));
    }
    ::SetWindowPos(frame.window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // Called even though SetWindowPos may have sent WM_SIZE already: that message comes only when
    // the size changes, while the new font calls for a new layout in either case.
    LayOut(frame);
}

void OnDropFiles(Frame& frame, HDROP drop) {
    std::vector<std::string> paths;
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // With no buffer the call returns the length without the closing null, so one more
        // character is reserved for it and cut off again below: a path of 8 characters is read
        // into 9.
        std::wstring path(::DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
        ::DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size()));
        path.resize(path.size() - 1);
        paths.push_back(ToUtf8(path.c_str()));
    }
    ::DragFinish(drop);
    if (!paths.empty()) FrameEvents::DropFiles(frame.frame, paths);
}

// Each waiting message owns a function on the heap that PostToFrame made. Messages still queued
// are dropped when their window goes, so the functions are taken out and deleted here, without
// being run.
void DiscardPostedCalls(HWND window) {
    MSG message{};
    while (::PeekMessageW(&message, window, kPostedCall, kPostedCall, PM_REMOVE))
        delete reinterpret_cast<std::function<void()>*>(message.lParam);
}

// The Frame is reached through the window's user data, set at WM_NCCREATE and cleared at
// WM_NCDESTROY. RunFrame owns it and keeps it past the window's end, so a handler that destroys
// the window can still use it afterwards.
LRESULT CALLBACK FrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // This message also goes on to DefWindowProcW at the end, which stores the title and returns
    // the TRUE that lets creation continue.
    if (message == WM_NCCREATE) {
        auto* frame = static_cast<Frame*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(frame));
        frame->window = window;
        // Looked up at run time, since older Windows versions lack the function; it has to be
        // called during WM_NCCREATE.
        static const auto enableScaling = User32<BOOL(WINAPI*)(HWND)>("EnableNonClientDpiScaling");
        if (enableScaling) enableScaling(window); // the menu bar and the title, on per-monitor v1
    }
    Frame* frame = FrameOf(window);
    // Messages outside the span from WM_NCCREATE to WM_NCDESTROY, such as the first
    // WM_GETMINMAXINFO, find no Frame and get the default handling.
    if (!frame) return ::DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        OnCreate(*frame, window);
        return 0;
    case WM_SIZE:
        LayOut(*frame);
        return 0;
    case WM_GETMINMAXINFO: {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        // The layout's minimum is for the client area in dialog units, while the tracking limit is
        // for the whole window, so the borders, title and menu bar are added.
        RECT least{0, 0, FromDialogX(*frame, frame->layout.minWidth), FromDialogY(*frame, frame->layout.minHeight)};
        ::AdjustWindowRectEx(&least, WS_OVERLAPPEDWINDOW, TRUE, 0);
        limits->ptMinTrackSize = {least.right - least.left, least.bottom - least.top};
        return 0;
    }
    case 0x02E0: // WM_DPICHANGED
        OnDpiChanged(*frame, HIWORD(wParam), *reinterpret_cast<RECT*>(lParam));
        return 0;
    case WM_ACTIVATE:
        // The focus leaves with the window and comes back to the control that had it.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = ::GetFocus();
            if (focus && ::IsChild(window, focus)) frame->lastFocus = focus;
        } else if (!HIWORD(wParam)) { // (not while minimised)
            // The remembered control may be gone or hidden by now, as 取消 is once the progress
            // ends. The fallback is the first list, or the window itself while the placeholder
            // stands in for the lists.
            HWND back = frame->lastFocus && ::IsWindow(frame->lastFocus) && ::IsWindowVisible(frame->lastFocus)
                            ? frame->lastFocus
                            : frame->placeholderShown ? window : frame->lists[0];
            ::SetFocus(back);
        }
        return 0;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        // Enter reaches the window this way: IsDialogMessageW turns it into IDOK with no control
        // and a zero high word. A menu entry numbered IDOK would look the same and activate the
        // row, so commands must not use that number.
        if (id == IDOK && HIWORD(wParam) == 0 && lParam == 0) {
            ActivateFocusedRow(*frame);
            return 0;
        }
        if (id == IDOK) return 0;
        // A menu entry or a shortcut (no control), or 取消 clicked; no other control's notice.
        const bool fromControl = lParam != 0;
        if (fromControl && !(id == kCancelId && HIWORD(wParam) == BN_CLICKED)) return 0;
        FrameEvents::Command(frame->frame, static_cast<unsigned>(id));
        return 0;
    }
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        const int which = ListIndex(*frame, header->hwndFrom);
        // The handler's result is returned as it is, because some list notifications read an
        // answer from it.
        if (which >= 0) return OnListNotify(*frame, which, header);
        break;
    }
    case WM_DROPFILES:
        OnDropFiles(*frame, reinterpret_cast<HDROP>(wParam));
        return 0;
    case kPostedCall: {
        // Takes ownership before anything else, so the function is deleted whether it runs, throws
        // or is skipped because the window is finished.
        std::unique_ptr<std::function<void()>> call(reinterpret_cast<std::function<void()>*>(lParam));
        if (!frame->finished) (*call)();
        return 0;
    }
    case WM_CLOSE:
        // The answer of Close decides. Returning 0 keeps DefWindowProcW from destroying the window
        // by itself when the answer is no.
        if (FrameEvents::Close(frame->frame)) ::DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        // Set first: it ends the loop in RunFrame and stops posted calls from running. No quit
        // message is posted, as that would reach the thread's other message loops too.
        frame->finished = true;
        ::DragAcceptFiles(window, FALSE);
        DiscardPostedCalls(window);
        return 0;
    case WM_NCDESTROY:
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        break;
    default:
        break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// The class is registered once, so the icon of the first call serves later windows as well. After
// a failure the flag stays false and the next call tries again.
void RegisterFrameClass(int iconId) {
    static bool registered = false;
    if (registered) return;
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = FrameProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    windowClass.hIcon = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(iconId), IMAGE_ICON,
                                                        ::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON),
                                                        LR_DEFAULTCOLOR | LR_SHARED));
    windowClass.hIconSm = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(iconId), IMAGE_ICON,
                                                          ::GetSystemMetrics(SM_CXSMICON),
                                                          ::GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR | LR_SHARED));
    registered = ::RegisterClassExW(&windowClass) != 0;
}

// Null for a null handle or a window already destroyed, which turns the toolkit functions below
// into no-ops once the frame has gone.
Frame* FrameOfHandle(WindowHandle handle) {
    HWND window = HwndOf(handle);
    return window && ::IsWindow(window) ? FrameOf(window) : nullptr;
}

} // namespace

// Returns true when the message has been dealt with, and the caller must then not dispatch it. The
// top-level window is looked up because keys go to the focused child; a dialog owned by the frame
// is its own root and so does not get the frame's shortcuts.
bool TranslateFrameMessage(MSG& message) {
    HWND root = message.hwnd ? ::GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    wchar_t name[32] = {};
    // The class is checked before the user data is read, since another class may keep something
    // else there.
    if (!root || !::GetClassNameW(root, name, 32) || std::wstring(name) != kClassName) return false;
    Frame* frame = FrameOf(root);
    if (!frame) return false;
    // Accelerators come before IsDialogMessageW, which would otherwise take keys such as Esc for
    // itself.
    if (frame->accelerators && ::TranslateAcceleratorW(root, frame->accelerators, &message)) return true;
    return ::IsDialogMessageW(root, &message) != FALSE;
}

} // namespace platform::win32

namespace platform::toolkit {

using win32::Frame;
using win32::FrameOfHandle;
using win32::HwndOf;

// Runs the window from creation to destruction and returns when it has gone. The state is handed
// over through the creation parameter, and is freed on return, after the window. If no window can
// be made, neither Created nor Destroyed is raised.
void RunFrame(CFrameWnd& frame, const FrameLayout& layout) {
    win32::RegisterFrameClass(layout.iconId);
    auto state = std::make_unique<Frame>(frame, layout);
    win32::MakeMenu(*state);
    HWND window = ::CreateWindowExW(0, win32::kClassName, win32::ToUtf16(layout.title).c_str(),
                                    WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, nullptr, state->menu, ::GetModuleHandleW(nullptr),
                                    state.get());
    if (!window) {
        ::DestroyMenu(state->menu);
        if (state->accelerators) ::DestroyAcceleratorTable(state->accelerators);
        if (state->font) ::DeleteObject(state->font);
        return;
    }
    // The first size, in dialog units of the window's font on its monitor.
    RECT size{0, 0, win32::FromDialogX(*state, layout.width), win32::FromDialogY(*state, layout.height)};
    ::AdjustWindowRectEx(&size, WS_OVERLAPPEDWINDOW, TRUE, 0);
    ::SetWindowPos(window, nullptr, 0, 0, size.right - size.left, size.bottom - size.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Comes before the window is shown, so the lists can be filled unseen. The handler may also
    // destroy the frame, hence the test of finished that follows.
    FrameEvents::Created(frame, win32::HandleOf(window), win32::HandleOf(state->lists[0]),
                         win32::HandleOf(state->lists[1]));
    if (!state->finished) {
        ::ShowWindow(window, SW_SHOWDEFAULT);
        ::UpdateWindow(window);
    }
    MSG message{};
    // Takes messages for the whole thread. The flag is tested first, so that after WM_DESTROY the
    // loop does not wait for another message; a result of 0 (WM_QUIT) or -1 (an error) ends it
    // too.
    while (!state->finished && ::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (win32::TranslateFrameMessage(message)) continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    // A WM_QUIT taken here was meant for the whole thread, so it is posted again, with its exit
    // code, for the loop outside this one.
    if (message.message == WM_QUIT && !state->finished) ::PostQuitMessage(static_cast<int>(message.wParam));
    // After WM_QUIT or an error the window still stands. Destroying it runs WM_DESTROY at once,
    // while the state is alive.
    if (::IsWindow(window)) ::DestroyWindow(window);
    FrameEvents::Destroyed(frame);
    // The menu went with its window; the accelerator table and the font belong to no window and
    // are released here, the font after the controls that used it.
    if (state->accelerators) ::DestroyAcceleratorTable(state->accelerators);
    if (state->font) ::DeleteObject(state->font);
}

// Destroys the window without WM_CLOSE, so FrameEvents::Close is not asked. Must be called on the
// window's own thread, as DestroyWindow requires.
void DestroyFrame(WindowHandle frame) {
    if (Frame* state = FrameOfHandle(frame)) ::DestroyWindow(state->window);
}

// `which` is 0 for the upper list and 1 for the lower; it is used as an index unchecked.
WindowHandle FrameList(WindowHandle frame, int which) {
    Frame* state = FrameOfHandle(frame);
    return state ? win32::HandleOf(state->lists[which]) : nullptr;
}

// An empty text brings the lists back; other text hides both and takes their place. WM_ACTIVATE
// reads placeholderShown to choose where the focus goes.
void SetFramePlaceholder(WindowHandle frame, const std::string& text) {
    Frame* state = FrameOfHandle(frame);
    if (!state) return;
    ::SetWindowTextW(state->placeholder, win32::ToUtf16(text).c_str());
    state->placeholderShown = !text.empty();
    ::ShowWindow(state->placeholder, state->placeholderShown ? SW_SHOW : SW_HIDE);
    for (HWND list : state->lists)
        ::ShowWindow(list, state->placeholderShown ? SW_HIDE : SW_SHOW);
}

void SetFrameStatus(WindowHandle frame, const std::string& text) {
    if (Frame* state = FrameOfHandle(frame))
        ::SendMessageW(state->status, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(win32::ToUtf16(text).c_str()));
}

// A negative percent means that the amount done is unknown. When `shown` is false, percent and
// text are ignored.
void SetFrameProgress(WindowHandle frame, bool shown, int percent, const std::string& text) {
    Frame* state = FrameOfHandle(frame);
    if (!state) return;
    if (shown) {
        // Busy: a bar that runs with no end; otherwise the percent done.
        const LONG_PTR style = ::GetWindowLongPtrW(state->progress, GWL_STYLE);
        const bool busy = percent < 0;
        // The style is switched only when the mode changes, so repeated busy calls do not restart
        // the animation. It is set before PBM_SETMARQUEE, which works on a bar that has the style.
        if (busy != ((style & PBS_MARQUEE) != 0)) {
            ::SetWindowLongPtrW(state->progress, GWL_STYLE, busy ? style | PBS_MARQUEE : style & ~LONG_PTR{PBS_MARQUEE});
            ::SendMessageW(state->progress, PBM_SETMARQUEE, busy, 0);
        }
        if (!busy) ::SendMessageW(state->progress, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
        ::SetWindowTextW(state->progressText, win32::ToUtf16(text).c_str());
    }
    if (shown != state->progressShown) {
        // 取消 leaving with the focus on it: the focus goes back to the lists.
        if (!shown && ::GetFocus() == state->cancel) ::SetFocus(state->lists[0]);
        // Stored before the layout, which reads it to divide the bar and to show or hide the three
        // controls. A mere change of percent or text skips the layout.
        state->progressShown = shown;
        win32::LayOutStatus(*state);
    }
}

// MF_BYCOMMAND finds the entry inside the popups too. While an entry is grey, its accelerator
// sends no command either.
void EnableFrameCommand(WindowHandle frame, unsigned command, bool enabled) {
    if (Frame* state = FrameOfHandle(frame))
        ::EnableMenuItem(state->menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void CheckFrameCommand(WindowHandle frame, unsigned command, bool checked) {
    if (Frame* state = FrameOfHandle(frame))
        ::CheckMenuItem(state->menu, command, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

// The message owns the function once it is posted: kPostedCall runs and deletes it, or
// DiscardPostedCalls deletes it unrun, so the call may never happen. Frame state is not touched
// here, so another thread can use this to have work done on the window's thread.
void PostToFrame(WindowHandle frame, std::function<void()> call) {
    auto* posted = new std::function<void()>(std::move(call));
    if (!::PostMessageW(HwndOf(frame), win32::kPostedCall, 0, reinterpret_cast<LPARAM>(posted))) delete posted;
}

} // namespace platform::toolkit
