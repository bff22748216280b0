// A document window, as MFC's frame window is one: resizable, with a menu bar and its
// shortcuts, two lists one above the other, a text shown in their place while the window is
// empty, a status line with a progress bar and 取消, files dropped on it, and calls posted to it
// from other threads. The lists are the system's report views, virtual: they ask the window for
// the cells they show.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/frame_layout.h"
#include "platform/types.h"
#include "platform/wnd.h"

class CFrameWnd;
namespace platform {
struct FrameEvents;
}

// A list in report view: columns with headers, rows the window gives the cells of.
class CListCtrl : public CWnd {
public:
    using Column = platform::ListColumn;
    void SetColumns(const std::vector<Column>& columns);
    // A new count clears the selection; the same count keeps it and asks again for the cells.
    void SetItemCount(std::size_t count);
    std::size_t GetItemCount() const { return m_count; }
    // Asks again for the cells it shows.
    void Refresh();
    std::optional<std::size_t> GetSelection() const;
    // Selects the row, makes it the current one and shows it.
    void Select(std::size_t row);
    void SetSortIndicator(std::optional<std::size_t> column, bool ascending);
    void SetFocus();

private:
    std::size_t m_count = 0;
};

// The menus, shortcuts and keys of a document window, as the framework's core names them.
using platform::FrameMenu;
using platform::FrameShortcut;
using platform::kKeyEscape;
using platform::kKeyF5;

class CFrameWnd : public CWnd {
public:
    using Layout = platform::FrameLayout;

    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the window, shows it and runs it until it is closed.
    void Run(const Layout& layout);
    // Closes it as its close box does: OnClose decides.
    void Close();
    // The list above (0) or below (1).
    CListCtrl& List(int which) { return m_lists[which]; }
    void SetPlaceholder(const CString& text);
    void SetStatus(const CString& text);
    // The progress bar (at a percent, or busy with no end known) and 取消, with `text`.
    static constexpr int kProgressBusy = -1;
    void SetProgress(int percent, const CString& text);
    void HideProgress();
    void EnableCommand(unsigned command, bool enabled);
    void CheckCommand(unsigned command, bool checked);
    // Runs `call` on the window's thread, soon; safe from any thread while the window is open.
    void Post(std::function<void()> call);

protected:
    virtual void OnCreate() {}
    virtual void OnCommand(unsigned command) { (void)command; }
    virtual void OnDropFiles(const std::vector<CString>& paths) { (void)paths; }
    // False keeps the window open.
    virtual bool OnClose() { return true; }
    // The window is going, however its run ended: nothing may post to it after this.
    virtual void OnDestroy() {}
    virtual void OnListSelect(int list, std::optional<std::size_t> row) { (void)list, (void)row; }
    virtual void OnListActivate(int list, std::size_t row) { (void)list, (void)row; }
    virtual void OnListHeaderClick(int list, std::size_t column) { (void)list, (void)column; }
    virtual CString ListText(int list, std::size_t row, std::size_t column) = 0;
    virtual std::optional<COLORREF> ListColour(int list, std::size_t row, std::size_t column) {
        (void)list, (void)row, (void)column;
        return std::nullopt;
    }

private:
    friend struct platform::FrameEvents;
    CListCtrl m_lists[2];
};

// The system's file dialogs, modal over `owner`; nothing when the user cancels. Every call goes
// through one function, so a test can answer it instead.
struct FileDialogRequest {
    bool save;
    CString filterName;             // "设备表"
    std::vector<CString> patterns;  // "*.xlsx", "*.csv"
    CString proposed;               // a save's folder and file name
};
using FileDialogHandler = std::function<std::optional<CString>(const FileDialogRequest& request)>;
std::optional<CString> AfxChooseFile(CWnd* owner, const FileDialogRequest& request);
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);

// Opens a document with the program the system opens it with; through one function, as above.
using OpenDocumentHandler = std::function<bool(const CString& path)>;
bool AfxOpenDocument(const CString& path);
OpenDocumentHandler SetOpenDocumentHandler(OpenDocumentHandler handler);
