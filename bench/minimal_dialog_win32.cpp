// A minimal Win32 dialog: one static text, from an in-memory template in the same font as the
// program's. What start-up costs under the same system (and Wine) without any of our code.
#include <windows.h>

#include <cstdint>
#include <vector>

namespace {

void Text(std::vector<std::uint16_t>& out, const wchar_t* text) {
    do
        out.push_back(static_cast<std::uint16_t>(*text));
    while (*text++);
}

INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) ::EndDialog(window, IDCANCEL);
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

} // namespace

int main() {
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    std::vector<std::uint16_t> t = {1, 0xFFFF, 0, 0, 0, 0};
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
    t.insert(t.end(), {LOWORD(style), HIWORD(style), 1, 0, 0, 120, 40, 0, 0});
    Text(t, L"minimal");
    t.insert(t.end(), {9, FW_NORMAL, 0});
    Text(t, L"宋体");
    if (t.size() % 2) t.push_back(0);
    const DWORD itemStyle = WS_CHILD | WS_VISIBLE | SS_LEFT;
    t.insert(t.end(), {0, 0, 0, 0, LOWORD(itemStyle), HIWORD(itemStyle), 10, 10, 100, 10, 0xFFFF,
                       0xFFFF, 0xFFFF, 0x0082});
    Text(t, L"minimal dialog");
    t.push_back(0);
    return static_cast<int>(::DialogBoxIndirectParamW(
        instance, reinterpret_cast<LPCDLGTEMPLATEW>(t.data()), nullptr, Procedure, 0));
}
