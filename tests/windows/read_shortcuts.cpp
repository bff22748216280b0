// Prints each shortcut (.lnk) of a folder as the shell reads it, one line each, in UTF-8:
//   name|target|arguments|working folder|icon file,icon index|description
// Usage: read_shortcuts.exe FOLDER
#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& text) {
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

// Writes the bytes as they are and adds no line end, so callers supply their own.
void Print(const std::string& line) {
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()),
                &written, nullptr);
}

// Returns bare file names without the folder. They are sorted because the order of the search
// depends on the file system; the comparison is by character code, so Z comes before a. A folder
// without shortcuts gives an empty list.
std::vector<std::wstring> Shortcuts(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW((folder + L"\\*.lnk").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    // The first call has already delivered an entry, so it is stored before the next is asked for.
    do
        names.emplace_back(found.cFileName);
    while (::FindNextFileW(search, &found));
    ::FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

// The caller's one link object is used for every file, each Load replacing what the previous one
// left.
std::string Describe(IShellLinkW* link, const std::wstring& path) {
    IPersistFile* file = nullptr;
    if (FAILED(link->QueryInterface(__uuidof(IPersistFile), reinterpret_cast<void**>(&file))))
        return "unreadable";
    const HRESULT loaded = file->Load(path.c_str(), STGM_READ);
    // Releases only this interface; the caller's reference keeps the object alive.
    file->Release();
    if (FAILED(loaded)) return "unreadable";
    // Zeroed buffers make a property that is not filled in print as an empty field, so the
    // separators keep their places.
    wchar_t target[MAX_PATH] = {}, arguments[1024] = {}, folder[MAX_PATH] = {};
    wchar_t icon[MAX_PATH] = {}, description[1024] = {};
    int iconIndex = 0;
    // The raw path keeps environment variables unexpanded.
    link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
    link->GetArguments(arguments, 1024);
    link->GetWorkingDirectory(folder, MAX_PATH);
    link->GetIconLocation(icon, MAX_PATH, &iconIndex);
    link->GetDescription(description, 1024);
    return Utf8(target) + "|" + Utf8(arguments) + "|" + Utf8(folder) + "|" + Utf8(icon) + "," +
           std::to_string(iconIndex) + "|" + Utf8(description);
}

} // namespace

int main() {
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (count != 2) {
        Print("usage: read_shortcuts FOLDER\n");
        return 2;
    }
    const std::wstring folder = arguments[1];
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkW* link = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                  __uuidof(IShellLinkW), reinterpret_cast<void**>(&link)))) {
        Print("no shell link object\n");
        return 1;
    }
    // A shortcut that cannot be loaded prints as its name and "unreadable", and the listing goes
    // on.
    for (const std::wstring& name : Shortcuts(folder))
        Print(Utf8(name) + "|" + Describe(link, folder + L"\\" + name) + "\n");
    link->Release();
    return 0;
}
