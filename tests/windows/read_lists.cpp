// Prints what another program's window shows in its report-view lists, as a screen reader finds
// them: the window's title, then each list's accessible name and window text (what the system's
// own accessible object names it by), its column headers and every row, and the status bar's
// name and text; tab-separated, in UTF-8. The lists belong to the other process: the
// texts are asked for through memory of that process, as an assistive program asks.
// Usage: read_lists.exe TITLE   (waits up to 30 s for the window and for its first list to fill)
#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace {

// The length of -1 makes the count include the terminator, so the string is one byte shorter: é
// gives 3 and a string of 2 bytes. A failed conversion counts 0 and yields an empty string.
std::string Utf8(const std::wstring& text) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

void Print(const std::string& line) {
    DWORD written = 0;
    const std::string ended = line + "\n";
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), ended.data(), static_cast<DWORD>(ended.size()), &written, nullptr);
}

// A buffer in the other process.
class Remote {
public:
    // The address is valid only in the other process. Here it may be passed in messages or to the
    // memory calls, but never dereferenced.
    Remote(HANDLE process, std::size_t size)
        : m_process(process),
          m_address(::VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {}
    ~Remote() {
        // MEM_RELEASE frees the whole reservation and requires a size of 0.
        if (m_address) ::VirtualFreeEx(m_process, m_address, 0, MEM_RELEASE);
    }
    // A copy would free the same block a second time.
    Remote(const Remote&) = delete;
    Remote& operator=(const Remote&) = delete;
    // Only computes an address in the other process; nothing is read.
    char* At(std::size_t offset) const { return static_cast<char*>(m_address) + offset; }
    void Write(std::size_t offset, const void* data, std::size_t size) const {
        ::WriteProcessMemory(m_process, At(offset), data, size, nullptr);
    }
    void Read(std::size_t offset, void* data, std::size_t size) const {
        ::ReadProcessMemory(m_process, At(offset), data, size, nullptr);
    }

private:
    HANDLE m_process;
    void* m_address;
};

constexpr std::size_t kText = 1024; // characters of a cell

// The shared block holds an LVITEMW, then an HDITEMW, then the text, and Cell and Header both have
// their text written to that last part. It must be copied out before the next request overwrites
// it. The local buffer starts zeroed and its last character is forced to zero, so the string
// always ends.
std::wstring RemoteText(const Remote& remote) {
    std::vector<wchar_t> text(kText, L'\0');
    remote.Read(sizeof(LVITEMW) + sizeof(HDITEMW), text.data(), kText * sizeof(wchar_t));
    text.back() = L'\0';
    return text.data();
}

// Windows does not carry the pointers of common-control messages across processes, so both the
// item and its text buffer must lie in the list's own process. The row travels in the message and
// the column in iSubItem. The structure has this program's layout, so the other process must have
// the same pointer size.
std::string Cell(HWND list, const Remote& remote, int row, int column) {
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = reinterpret_cast<wchar_t*>(remote.At(sizeof(LVITEMW) + sizeof(HDITEMW)));
    item.cchTextMax = kText;
    remote.Write(0, &item, sizeof(item));
    ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(remote.At(0)));
    return Utf8(RemoteText(remote));
}

std::string Header(HWND header, const Remote& remote, int column) {
    HDITEMW item{};
    // Unlike the list's text message, HDM_GETITEMW fills only the fields the mask asks for.
    item.mask = HDI_TEXT;
    item.pszText = reinterpret_cast<wchar_t*>(remote.At(sizeof(LVITEMW) + sizeof(HDITEMW)));
    item.cchTextMax = kText;
    // Placed behind the LVITEMW, at the same offset the message passes on.
    remote.Write(sizeof(LVITEMW), &item, sizeof(item));
    ::SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(remote.At(sizeof(LVITEMW))));
    return Utf8(RemoteText(remote));
}

std::string AccessibleName(HWND window) {
    IAccessible* accessible = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                            reinterpret_cast<void**>(&accessible))) ||
        !accessible)
        return ""; // (Wine cannot carry a program's own accessible object to another process)
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::string result;
    // An object without a name may answer with a success code and a null string, so both are
    // tested. The returned string belongs to the caller and is freed here.
    if (SUCCEEDED(accessible->get_accName(self, &name)) && name) {
        result = Utf8(name);
        ::SysFreeString(name);
    }
    accessible->Release();
    return result;
}

// The enumeration visits all descendants, so the parent is compared to keep direct children only.
// Class names are compared without regard to case, as Windows itself treats them. The callback
// captures nothing and receives its state through the LPARAM.
std::vector<HWND> ChildrenOfClass(HWND parent, const wchar_t* className) {
    struct Search {
        const wchar_t* name;
        HWND parent;
        std::vector<HWND> found;
    } search{className, parent, {}};
    ::EnumChildWindows(
        parent,
        [](HWND child, LPARAM data) {
            auto* search = reinterpret_cast<Search*>(data);
            wchar_t name[64] = {};
            ::GetClassNameW(child, name, 64);
            if (::GetParent(child) == search->parent && ::lstrcmpiW(name, search->name) == 0)
                search->found.push_back(child);
            // TRUE keeps the enumeration going after a match, so every list is found.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

int main() {
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    // The count includes the program's own name.
    if (count != 2) {
        Print("usage: read_lists TITLE");
        return 2;
    }
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HWND window = nullptr;
    std::vector<HWND> lists;
    // 300 tries with 100 ms between them make the 30 seconds. Window and lists are looked up anew
    // each time, as either may appear late.
    for (int waited = 0; waited < 300; ++waited) {
        window = ::FindWindowW(nullptr, arguments[1]);
        lists = window ? ChildrenOfClass(window, WC_LISTVIEWW) : std::vector<HWND>();
        if (!lists.empty() && ::SendMessageW(lists.front(), LVM_GETITEMCOUNT, 0, 0) > 0) break;
        ::Sleep(100);
    }
    // A list that is still empty after the wait is no error; it is printed with its headers and no
    // rows.
    if (!window || lists.empty()) {
        Print("no window with lists");
        return 1;
    }
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    // Allocating and freeing need the operation right, and copying needs the read and write
    // rights.
    HANDLE process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    // One block serves every header and cell in turn.
    const Remote remote(process, sizeof(LVITEMW) + sizeof(HDITEMW) + kText * sizeof(wchar_t));

    wchar_t title[512] = {};
    ::GetWindowTextW(window, title, 512);
    Print("title\t" + Utf8(title));
    for (HWND list : lists) {
        wchar_t text[256] = {};
        ::GetWindowTextW(list, text, 256);
        Print("list\t" + AccessibleName(list) + "\t" + Utf8(text));
        HWND header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
        const int columns = static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
        std::string line = "header";
        for (int column = 0; column < columns; ++column)
            line += "\t" + Header(header, remote, column);
        Print(line);
        const int rows = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        for (int row = 0; row < rows; ++row) {
            line = "row";
            for (int column = 0; column < columns; ++column)
                line += "\t" + Cell(list, remote, row, column);
            Print(line);
        }
    }
    // The status bar gets a block of its own that holds only text, and index 0 asks for its first
    // part.
    for (HWND status : ChildrenOfClass(window, STATUSCLASSNAMEW)) {
        const Remote text(process, kText * sizeof(wchar_t));
        ::SendMessageW(status, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text.At(0)));
        std::vector<wchar_t> read(kText, L'\0');
        text.Read(0, read.data(), kText * sizeof(wchar_t));
        read.back() = L'\0';
        Print("status\t" + AccessibleName(status) + "\t" + Utf8(read.data()));
    }
    ::CloseHandle(process);
    return 0;
}
