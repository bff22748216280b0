// Win32 backend: the system's file dialogs for a document window, and a document opened with
// the program the system opens it with.
#include <windows.h>

#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>

#include "platform/frame_toolkit.h"
#include "platform/win32/utf16.h"
#include "platform/win32/window.h"

namespace platform::win32 {

namespace {

// Builds the pair of strings the dialog expects. "Text" with *.txt and *.log gives "Text
// (*.txt;*.log)", NUL, "*.txt;*.log", NUL. The list must end in two NULs, and the second is the
// terminator that c_str() supplies.
std::wstring Filter(const std::string& name, const std::vector<std::string>& patterns) {
    std::wstring joined;
    for (const std::string& pattern : patterns)
        joined += (joined.empty() ? L"" : L";") + ToUtf16(pattern);
    std::wstring filter = ToUtf16(name) + L" (" + joined + L")";
    filter.push_back(L'\0');
    filter += joined;
    filter.push_back(L'\0');
    return filter;
}

// The common dialog's request: owned by `owner`, the filter, and `path` both the name it starts
// with and where the chosen one goes.
OPENFILENAMEW FileDialog(WindowHandle owner, const std::wstring& filter, std::wstring& path) {
    // The structure only points into `filter` and `path`, so both must stay alive and keep their
    // size until the dialog has returned.
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = HwndOf(owner);
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = path.data();
    // Counted in characters, not bytes, with room for the closing NUL included.
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    return dialog;
}

} // namespace

} // namespace platform::win32

namespace platform::toolkit {

using win32::HwndOf;

std::optional<std::string> ChooseFileToOpen(WindowHandle owner, const std::string& filterName,
                                            const std::vector<std::string>& patterns) {
    const std::wstring filter = win32::Filter(filterName, patterns);
    // Filled with zeros, so the dialog starts with an empty name.
    std::wstring path(32768, L'\0');
    OPENFILENAMEW dialog = win32::FileDialog(owner, filter, path);
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    // Cancelling and failing both return FALSE, and the caller gets no path for either.
    if (!::GetOpenFileNameW(&dialog)) return std::nullopt;
    // The string keeps its 32768 characters; c_str() cuts it at the NUL behind the chosen path.
    return win32::ToUtf8(path.c_str());
}

std::optional<std::string> ChooseFileToSave(WindowHandle owner, const std::string& filterName,
                                            const std::string& pattern, const std::string& proposed) {
    const std::wstring filter = win32::Filter(filterName, {pattern});
    const std::wstring whole = win32::ToUtf16(proposed);
    // "C:\data\a.txt" splits into the folder "C:\data" and the name "a.txt". With no separator,
    // the whole text is the name.
    const std::size_t slash = whole.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? std::wstring() : whole.substr(0, slash);
    std::wstring path(32768, L'\0');
    const std::wstring name = slash == std::wstring::npos ? whole : whole.substr(slash + 1);
    // Copies at most 32767 characters, so the last one stays zero and ends the name.
    std::copy_n(name.begin(), std::min(name.size(), path.size() - 1), path.begin());
    // "*.csv" gives "csv", which the dialog appends to a name typed without an extension. A
    // pattern with no dot is taken whole, because npos + 1 wraps to 0.
    const std::wstring extension = win32::ToUtf16(pattern.substr(pattern.find('.') + 1));
    OPENFILENAMEW dialog = win32::FileDialog(owner, filter, path);
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrDefExt = extension.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (!::GetSaveFileNameW(&dialog)) return std::nullopt;
    return win32::ToUtf8(path.c_str());
}

bool OpenWithDefaultProgram(const std::string& path) {
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(nullptr, L"open", win32::ToUtf16(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW reports success with a value above 32; smaller ones are error codes.
    return result > 32;
}

} // namespace platform::toolkit
