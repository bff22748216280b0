// Win32 backend: the clipboard, as Unicode text (CF_UNICODETEXT, lines ending in CR LF) and as
// "HTML Format" (CF_HTML), which word processors paste with its look.
#include <windows.h>

#include <cstring>
#include <string>

#include "platform/toolkit.h"
#include "platform/win32/utf16.h"
#include "platform/win32/window.h"

namespace platform::win32 {

namespace {

// Hands a copy of the bytes to the open clipboard, which owns them from then on.
bool SetClipboardBytes(UINT format, const void* bytes, std::size_t size) {
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, size);
    if (!memory) return false;
    std::memcpy(::GlobalLock(memory), bytes, size);
    ::GlobalUnlock(memory);
    if (::SetClipboardData(format, memory)) return true;
    ::GlobalFree(memory);
    return false;
}

std::string WithCrLf(const std::string& text) {
    std::string converted;
    for (const char c : text) {
        if (c == '\n') converted += '\r';
        converted += c;
    }
    return converted;
}

// A byte offset as CF_HTML writes it: ten digits, so that the header's length is known first.
std::string Offset(std::size_t offset) {
    const std::string digits = std::to_string(offset);
    return std::string(10 - digits.size(), '0') + digits;
}

// CF_HTML: a header of byte offsets into the whole, then a document with the fragment between
// its markers; UTF-8.
std::string HtmlClipboardFormat(const std::string& fragment) {
    const std::string before = "<html><body>\r\n<!--StartFragment-->";
    const std::string after = "<!--EndFragment-->\r\n</body></html>";
    const auto header = [](std::size_t startHtml, std::size_t endHtml, std::size_t startFragment,
                           std::size_t endFragment) {
        return "Version:0.9\r\nStartHTML:" + Offset(startHtml) + "\r\nEndHTML:" + Offset(endHtml) +
               "\r\nStartFragment:" + Offset(startFragment) +
               "\r\nEndFragment:" + Offset(endFragment) + "\r\n";
    };
    const std::size_t startHtml = header(0, 0, 0, 0).size();
    const std::size_t startFragment = startHtml + before.size();
    const std::size_t endFragment = startFragment + fragment.size();
    const std::size_t endHtml = endFragment + after.size();
    return header(startHtml, endHtml, startFragment, endFragment) + before + fragment + after;
}

// Another program may hold the clipboard open for a moment (a clipboard manager reading it).
bool OpenClipboardFor(HWND owner) {
    constexpr int kAttempts = 10;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (::OpenClipboard(owner)) return true;
        ::Sleep(10);
    }
    return false;
}

} // namespace

} // namespace platform::win32

namespace platform::toolkit {

bool SetClipboard(WindowHandle owner, const std::string& text, const std::string& htmlFragment) {
    if (!win32::OpenClipboardFor(win32::HwndOf(owner))) return false;
    ::EmptyClipboard();
    const std::wstring unicode = win32::ToUtf16(win32::WithCrLf(text));
    bool copied = win32::SetClipboardBytes(CF_UNICODETEXT, unicode.c_str(),
                                           (unicode.size() + 1) * sizeof(wchar_t));
    const std::string html = win32::HtmlClipboardFormat(htmlFragment);
    if (const UINT htmlFormat = ::RegisterClipboardFormatW(L"HTML Format"))
        copied = win32::SetClipboardBytes(htmlFormat, html.c_str(), html.size() + 1) && copied;
    else
        copied = false;
    ::CloseClipboard();
    return copied;
}

} // namespace platform::toolkit
