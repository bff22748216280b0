/*
 * Drives a thread's own dialogs by sending them messages and turns what a window shows into a PNG.
 * WhenShown puts a script in a single slot and starts a timer; a modal loop dispatches that timer,
 * so OnTimer can run the script while the caller is still blocked inside the loop. Clicks, keys
 * and text are sent rather than posted, so each has been handled by the time its call returns.
 * SavePng repaints the window, copies its pixels through WindowPixels and encodes them in
 * WritePng.
 */
#include "window_capture.h"

#include <windows.h>

#include <wincodec.h>

#include <vector>

#include "hesklor/win32/table_grid.h"
#include "platform/win32/utf16.h"
#include "platform/win32/window.h"

namespace capture {

using platform::win32::HwndOf;

namespace {

// The one script waiting for its window: the tool does one thing after the other.
struct Waiting {
    // Asked again on each timer tick; null means the window is not there yet.
    std::function<platform::WindowHandle()> window;
    std::function<void()> script;
};

Waiting& Next() {
    static Waiting next;
    return next;
}

// Polls until the window exists and is visible, then stops its timer before running the script.
// The script may open a modal loop of its own, which would otherwise dispatch this same timer
// again.
VOID CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    const platform::WindowHandle shown = Next().window ? Next().window() : nullptr;
    if (!shown || !::IsWindowVisible(HwndOf(shown))) return;
    ::KillTimer(nullptr, id);
    // The script is moved out and the slot emptied before it runs, because the script may itself
    // call WhenShown, as when a dialog's script opens the table viewer. Clearing afterwards would
    // wipe that new entry.
    const std::function<void()> script = std::move(Next().script);
    Next() = {};
    script();
}

// Returns rows from the top down, four bytes a pixel, so a row is width * 4 bytes with no padding.
// If the bitmap can't be created the pixels stay zero.
std::vector<std::uint8_t> WindowPixels(HWND window, int width, int height) {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height; // top-down
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4);
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    if (HBITMAP bitmap = ::CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0)) {
        const HGDIOBJ previous = ::SelectObject(memory, bitmap);
        // What is on the window now, frame included: the pixels as drawn, children and all.
        HDC drawn = ::GetWindowDC(window);
        ::BitBlt(memory, 0, 0, width, height, drawn, 0, 0, SRCCOPY);
        ::ReleaseDC(window, drawn);
        ::GdiFlush();
        // GDI may batch the copy, so the flush has to come before the bitmap's memory is read
        // directly.
        std::copy_n(static_cast<const std::uint8_t*>(bits), pixels.size(), pixels.begin());
        ::SelectObject(memory, previous);
        ::DeleteObject(bitmap);
    }
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return pixels;
}

// COM pointers released when they go.
template <class T> struct Com {
    T* p = nullptr;
    ~Com() {
        if (p) p->Release();
    }
    T* operator->() const { return p; }
    void** Out() { return reinterpret_cast<void**>(&p); }
};

// Each step runs only if the one before succeeded, and the first failure gives false. The frame
// must be committed before the encoder that holds it.
bool WritePng(const std::wstring& path, std::vector<std::uint8_t>& pixels, UINT width,
              UINT height) {
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); // once; later calls change nothing
    Com<IWICImagingFactory> factory;
    Com<IWICStream> stream;
    Com<IWICBitmapEncoder> encoder;
    Com<IWICBitmapFrameEncode> frame;
    // SetPixelFormat writes back the format the encoder will really take. The comparison after it
    // refuses a substitute, since the bytes are laid out for this one.
    WICPixelFormatGUID pixelFormat = GUID_WICPixelFormat32bppBGR;
    return SUCCEEDED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                        IID_IWICImagingFactory, factory.Out())) &&
           SUCCEEDED(factory->CreateStream(&stream.p)) &&
           SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) &&
           SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder.p)) &&
           SUCCEEDED(encoder->Initialize(stream.p, WICBitmapEncoderNoCache)) &&
           SUCCEEDED(encoder->CreateNewFrame(&frame.p, nullptr)) &&
           SUCCEEDED(frame->Initialize(nullptr)) && SUCCEEDED(frame->SetSize(width, height)) &&
           SUCCEEDED(frame->SetPixelFormat(&pixelFormat)) &&
           pixelFormat == GUID_WICPixelFormat32bppBGR &&
           SUCCEEDED(frame->WritePixels(height, width * 4, static_cast<UINT>(pixels.size()),
                                        pixels.data())) &&
           SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

} // namespace

// Returns at once, so call it before the call that blocks (DoModal, or a click that opens a
// dialog). There is one slot: a second call before the first script has started replaces it.
void WhenShown(std::function<platform::WindowHandle()> window, std::function<void()> script) {
    Next() = {std::move(window), std::move(script)};
    ::SetTimer(nullptr, 0, 10, OnTimer);
}

platform::WindowHandle ControlOf(platform::WindowHandle dialog, int id) {
    return platform::win32::HandleOf(::GetDlgItem(HwndOf(dialog), id));
}

void SetControlText(platform::WindowHandle dialog, int id, const std::string& utf8) {
    ::SetWindowTextW(::GetDlgItem(HwndOf(dialog), id), platform::win32::ToUtf16(utf8).c_str());
}

// Returns only when the button's handler has finished; if that opens a modal dialog, not until the
// dialog closes.
void Click(platform::WindowHandle button) {
    ::SendMessageW(HwndOf(button), BM_CLICK, 0, 0);
}

platform::WindowHandle ActiveWindow() {
    return platform::win32::HandleOf(::GetActiveWindow());
}

// Searches all descendants of the viewer, matching both window class and exact text, and stops at
// the first match. The messages then follow the order of a real double-click: down, up,
// double-click.
void DoubleClickCell(platform::WindowHandle viewer, const std::string& utf8Text) {
    const std::wstring text = platform::win32::ToUtf16(utf8Text);
    struct Search {
        const std::wstring& text;
        HWND found = nullptr;
    } search{text};
    ::EnumChildWindows(
        HwndOf(viewer),
        [](HWND window, LPARAM data) {
            auto* search = reinterpret_cast<Search*>(data);
            wchar_t name[32] = {}, shown[64] = {};
            ::GetClassNameW(window, name, 32);
            ::GetWindowTextW(window, shown, 64);
            if (std::wstring(name) != hesklor::win32::kCellClass || search->text != shown) return TRUE;
            search->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    ::SendMessageW(search.found, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    ::SendMessageW(search.found, WM_LBUTTONUP, 0, 0);
    ::SendMessageW(search.found, WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
}

// With down 1 and right 1, i = 0 sends VK_DOWN and i = 1 sends VK_RIGHT. The focus is read anew
// for each key, as a key may move it.
void ArrowKeys(int down, int right) {
    for (int i = 0; i < down + right; ++i)
        ::SendMessageW(::GetFocus(), WM_KEYDOWN, i < down ? VK_DOWN : VK_RIGHT, 1);
}

void PumpUntil(const std::function<bool()>& done) {
    const ULONGLONG start = ::GetTickCount64();
    while (!done() && ::GetTickCount64() - start < 60000) {
        MSG message{};
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        ::Sleep(5);
    }
}

void Resize(platform::WindowHandle window, int width, int height) {
    HDC screen = ::GetDC(nullptr);
    // At 144 DPI a width of 1040 becomes 1040 * 144 / 96 = 1560.
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
    ::SetWindowPos(HwndOf(window), nullptr, 0, 0, MulDiv(width, dpi, 96), MulDiv(height, dpi, 96),
                   SWP_NOMOVE | SWP_NOZORDER);
}

void Close(platform::WindowHandle window) {
    ::SendMessageW(HwndOf(window), WM_CLOSE, 0, 0);
}

// The repaint is forced first because WindowPixels copies what is already drawn. The size comes
// from the outer rectangle, to match the window DC, which starts at the frame's corner.
bool SavePng(platform::WindowHandle window, const std::string& utf8Path) {
    HWND hwnd = HwndOf(window);
    ::RedrawWindow(hwnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    RECT frame{};
    ::GetWindowRect(hwnd, &frame);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    std::vector<std::uint8_t> pixels = WindowPixels(hwnd, width, height);
    return WritePng(platform::win32::ToUtf16(utf8Path), pixels, UINT(width), UINT(height));
}

} // namespace capture
