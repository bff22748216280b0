/*
 * Wraps DPI calls that older Windows versions lack, falling back to the system-wide call or to
 * doing nothing.
 */
#include "hesklor/win32/dpi.h"

namespace hesklor::win32 {

namespace {

// Null when user32.dll does not export the name, so each caller tests the result. The signature
// comes from the caller and is not checked against the export.
template <class Function> Function User32(const char* name) {
    // Casting through a generic function pointer: GetProcAddress's type is not the function's.
    return reinterpret_cast<Function>(
        reinterpret_cast<void (*)()>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), name)));
}

} // namespace

UINT WindowDpi(HWND window) {
    // Looked up once, at the first call.
    static const auto getDpiForWindow = User32<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
    if (getDpiForWindow) return getDpiForWindow(window);
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}

SIZE WindowSizeFor(HWND window, SIZE client) {
    static const auto adjustForDpi =
        User32<BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
    // A 400 by 300 client adjusted to -8, -31, 408, 308 gives an outer size of 416 by 339. FALSE
    // below means that no menu bar is counted.
    RECT frame{0, 0, client.cx, client.cy};
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_EXSTYLE));
    if (adjustForDpi)
        adjustForDpi(&frame, style, FALSE, exStyle, WindowDpi(window));
    else
        ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void LayOutOwnDpiChanges(HWND dialog) {
    constexpr int kDisableAll = 1; // DDC_DISABLE_ALL
    static const auto setBehavior =
        User32<BOOL(WINAPI*)(HWND, int, int)>("SetDialogDpiChangeBehavior");
    // The first flag argument names the behaviours to change, the second their new values.
    if (setBehavior) setBehavior(dialog, kDisableAll, kDisableAll);
}

} // namespace hesklor::win32
