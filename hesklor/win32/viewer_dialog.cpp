/*
 * Builds a modal dialog from a template held in memory and returns the table cell the user picks.
 * RunTableViewer keeps a TableViewer on the stack, and its Run hands its own address to Proc.
 * WM_INITDIALOG stores that address in DWLP_USER and calls Create, which adds the controls, sets
 * the fonts, lays out, centres and places the focus, in that order. Choosing a cell fills m_chosen
 * and ends the dialog; IDCANCEL ends it with m_chosen still empty. A change of DPI makes new fonts
 * and lays the window out again.
 */
#include "hesklor/win32/viewer_dialog.h"

#include <memory>
#include <vector>

#include "hesklor/tables/standard_table.h"
#include "hesklor/view/view_texts.h"
#include "hesklor/win32/dpi.h"
#include "hesklor/win32/module.h"
#include "hesklor/win32/table_grid.h"
#include "hesklor/win32/viewer_layout.h"
#include "platform/win32/utf16.h"
#include "platform/win32/window.h"

namespace hesklor::win32 {

namespace {

using platform::win32::ToUtf16;

constexpr WORD kPointSize = 9;
constexpr wchar_t kFaceName[] = L"宋体";

// An extended dialog template with no controls: the dialog manager makes the window, its font
// and its modal loop; the viewer adds the controls, which depend on the table.
std::vector<WORD> ViewerTemplate() {
    std::vector<WORD> words;
    // The low word goes first, as a DWORD lies in memory on little-endian Windows.
    const auto dword = [&words](DWORD value) {
        words.push_back(LOWORD(value));
        words.push_back(HIWORD(value));
    };
    words.push_back(1);      // dlgVer
    words.push_back(0xFFFF); // signature: extended
    dword(0);                // helpID
    dword(0);                // exStyle
    // DS_SETFONT obliges the template to carry the point size, weight, italic and charset bytes
    // and face name after the title; flag and fields must be kept or dropped together.
    dword(DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    // The five words are the control count, then x, y, width and height.
    words.insert(words.end(), {0, 0, 0, 0, 0}); // no controls; placed and sized later
    words.insert(words.end(), {0, 0, 0});       // no menu, the dialog class, no title yet
    words.push_back(kPointSize);
    words.push_back(FW_NORMAL);
    words.push_back(MAKEWORD(FALSE, DEFAULT_CHARSET)); // not italic; the charset
    // The face goes in as UTF-16 units; the zero word after the loop ends the string.
    for (const wchar_t* c = kFaceName; *c; ++c)
        words.push_back(static_cast<WORD>(*c));
    words.push_back(0);
    return words;
}

// Every control is a group of its own: the dialog's arrow keys never wander onto a text.
constexpr DWORD kControl = WS_CHILD | WS_VISIBLE | WS_GROUP;

// The control is made with no size, since ViewerParts::Place measures its text later. SS_NOPREFIX
// shows an & as it is, to match the DT_NOPREFIX used in measuring.
HWND AddStatic(HWND dialog, const std::string& text, DWORD alignment) {
    return ::CreateWindowExW(
        0, L"STATIC", ToUtf16(text).c_str(), kControl | alignment | SS_NOPREFIX, 0, 0, 0, 0, dialog,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(-1)), ThisModule(), nullptr);
}

// TRUE goes on to the next window and FALSE ends the enumeration, so the first visible, enabled
// window is taken; with none, `found` keeps the null it started with.
BOOL CALLBACK FindEnabledWindow(HWND window, LPARAM found) {
    if (!::IsWindowVisible(window) || !::IsWindowEnabled(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// The window the user is working in. A modal window disables its owner, so the one window of
// this thread still enabled is the one in use.
HWND WindowInUse() {
    HWND active = ::GetActiveWindow();
    if (active && ::IsWindowEnabled(active)) return active;
    HWND found = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindEnabledWindow,
                        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Breaks go between lines, so "a" and "b" give "a\r\nb" with none at the end. The test is on the
// text so far, so empty lines at the start add no break.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\r\n") + line;
    return text;
}

class TableViewer {
public:
    TableViewer(const std::string& standardName, const std::string& title,
                const StandardTable* table)
        : m_standardName(standardName), m_title(title), m_table(table) {}
    TableViewer(const TableViewer&) = delete;
    TableViewer& operator=(const TableViewer&) = delete;
    // Run has returned by now and the dialog's controls are gone, so no window still draws in
    // these fonts.
    ~TableViewer() { m_fonts.Delete(); }

    std::optional<ChosenCell> Run(HWND owner) {
        const std::vector<WORD> dialogTemplate = ViewerTemplate();
        m_owner = owner;
        ::DialogBoxIndirectParamW(ThisModule(),
                                  reinterpret_cast<LPCDLGTEMPLATEW>(dialogTemplate.data()), owner,
                                  Proc, reinterpret_cast<LPARAM>(this));
        return m_chosen;
    }

private:
    static INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_INITDIALOG) {
            ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            reinterpret_cast<TableViewer*>(lParam)->Create(dialog);
            return FALSE; // the focus is set
        }
        auto* viewer = reinterpret_cast<TableViewer*>(::GetWindowLongPtrW(dialog, DWLP_USER));
        // With DS_SETFONT in the template, WM_SETFONT arrives before WM_INITDIALOG, while
        // DWLP_USER is still zero.
        if (!viewer) return FALSE;
        switch (message) {
        case WM_COMMAND:
            // Esc, the close box and 关闭 all arrive as IDCANCEL.
            if (LOWORD(wParam) == IDCANCEL) ::EndDialog(dialog, IDCANCEL);
            // Other commands, IDOK among them, end here without effect.
            return TRUE;
        case WM_DPICHANGED: {
            // ForDpi reads the face from the old regular font, so it must run before SetFonts
            // deletes that font. Layout then measures in the new fonts; only the position is taken
            // from the suggested rectangle, as Layout has already set the size.
            viewer->SetFonts(ViewerFonts::ForDpi(viewer->m_fonts, HIWORD(wParam), kPointSize));
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            viewer->Layout();
            ::SetWindowPos(dialog, nullptr, suggested->left, suggested->top, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return TRUE;
        }
        }
        return FALSE;
    }

    void Create(HWND dialog) {
        m_dialog = dialog;
        LayOutOwnDpiChanges(dialog);
        ::SetWindowTextW(dialog, ToUtf16(m_title).c_str());
        m_parts.name = AddStatic(dialog, m_standardName, SS_CENTER);
        m_parts.title = AddStatic(dialog, m_title, SS_CENTER);
        if (m_table) {
            // The choice is stored as a copy before EndDialog. EndDialog only marks the dialog to
            // close, so the grid still exists when this callback returns to it.
            m_grid = std::make_unique<TableGrid>(dialog, *m_table, [this](const TableCell& cell) {
                m_chosen = ChosenCell{cell.text, cell.row, cell.column};
                ::EndDialog(m_dialog, IDOK);
            });
            m_parts.grid = m_grid.get();
            m_parts.table = m_table;
            if (!m_table->notes.empty())
                m_parts.notes = AddStatic(dialog, JoinLines(NoteLines(*m_table)), SS_LEFT);
            m_parts.hint = AddStatic(dialog, kChooseHint, SS_LEFT);
        } else {
            m_parts.hint = AddStatic(dialog, MissingTableMessage(m_title), SS_CENTER);
        }
        // Controls are tabbed through in the order they were created, so this button comes after
        // the grid.
        m_parts.close = ::CreateWindowExW(0, L"BUTTON", ToUtf16(kCloseText).c_str(),
                                          kControl | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, dialog,
                                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDCANCEL)),
                                          ThisModule(), nullptr);
        // Layout measures in m_fonts, and CentreOver reads the window size that Layout sets, so
        // these three calls cannot change places.
        SetFonts(ViewerFonts::FromDialog(dialog));
        Layout();
        CentreOver(dialog, m_owner);
        // With nothing to choose, 关闭 has the focus, as the dialog's default (Enter presses it).
        if (!m_grid || !m_grid->Focus())
            ::SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_parts.close), TRUE);
    }

    // Takes over the handles in `fonts`. The controls get the new fonts before the old ones are
    // deleted, so none is left holding a dead handle.
    void SetFonts(ViewerFonts fonts) {
        m_parts.SetFonts(fonts);
        m_fonts.Delete();
        m_fonts = fonts;
    }

    void Layout() {
        const SIZE client = m_parts.Place(m_fonts);
        const SIZE outer = WindowSizeFor(m_dialog, client);
        ::SetWindowPos(m_dialog, nullptr, 0, 0, outer.cx, outer.cy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    std::string m_standardName;
    std::string m_title;
    // Not owned, and it must outlive Run; null means there is no table to show.
    const StandardTable* m_table;
    HWND m_owner = nullptr;
    HWND m_dialog = nullptr;
    std::unique_ptr<TableGrid> m_grid;
    ViewerParts m_parts;
    ViewerFonts m_fonts;
    std::optional<ChosenCell> m_chosen;
};

} // namespace

std::optional<ChosenCell> RunTableViewer(platform::WindowHandle owner, const std::string& standardName,
                                         const std::string& title, const StandardTable* table) {
    TableViewer viewer(standardName, title, table);
    return viewer.Run(owner ? platform::win32::HwndOf(owner) : WindowInUse());
}

} // namespace hesklor::win32
