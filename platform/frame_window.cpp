/*
 * Joins a document window to the toolkit in both directions: calls from the window go out through
 * its handle, and a backend's reports come back as calls to its overrides. During Run, Created
 * binds the window and list handles and Destroyed releases them; without a handle the other calls
 * send nothing out. SetItemCount keeps the row count that Select and the cell queries check
 * against. File choosing and document opening ask an installed handler first and the toolkit
 * otherwise.
 */
#include "platform/frame_window.h"

#include "platform/frame_events.h"
#include "platform/frame_toolkit.h"

namespace toolkit = platform::toolkit;

void CListCtrl::SetColumns(const std::vector<Column>& columns) {
    if (GetSafeHandle()) toolkit::SetListColumns(GetSafeHandle(), columns);
}

void CListCtrl::SetItemCount(std::size_t count) {
    if (count == m_count) {
        // The same rows in another order, or filled anew: shown again, the selection kept.
        Refresh();
        return;
    }
    // Recorded even without a window, and before the toolkit is told, so cells it asks for during
    // the call are already checked against the new count.
    m_count = count;
    if (GetSafeHandle()) toolkit::SetListCount(GetSafeHandle(), count);
}

void CListCtrl::Refresh() {
    if (GetSafeHandle()) toolkit::RefreshList(GetSafeHandle());
}

std::optional<std::size_t> CListCtrl::GetSelection() const {
    return GetSafeHandle() ? toolkit::ListSelection(GetSafeHandle()) : std::nullopt;
}

void CListCtrl::Select(std::size_t row) {
    // With a count of 5 the rows are 0 to 4; row 5 is ignored, as is any row of an empty list.
    if (GetSafeHandle() && row < m_count) toolkit::SelectListRow(GetSafeHandle(), row);
}

void CListCtrl::SetSortIndicator(std::optional<std::size_t> column, bool ascending) {
    if (GetSafeHandle()) toolkit::SetListSortIndicator(GetSafeHandle(), column, ascending);
}

void CListCtrl::SetFocus() {
    if (GetSafeHandle()) toolkit::FocusWindow(GetSafeHandle());
}

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() = default;

void CFrameWnd::Run(const Layout& layout) {
    toolkit::RunFrame(*this, layout);
}

void CFrameWnd::Close() {
    // The handle is tested first, so OnClose is not asked when there is no window; its refusal
    // leaves the window open.
    if (GetSafeHandle() && OnClose()) toolkit::DestroyFrame(GetSafeHandle());
}

void CFrameWnd::SetPlaceholder(const CString& text) {
    if (GetSafeHandle()) toolkit::SetFramePlaceholder(GetSafeHandle(), text);
}

void CFrameWnd::SetStatus(const CString& text) {
    if (GetSafeHandle()) toolkit::SetFrameStatus(GetSafeHandle(), text);
}

void CFrameWnd::SetProgress(int percent, const CString& text) {
    if (GetSafeHandle()) toolkit::SetFrameProgress(GetSafeHandle(), true, percent, text);
}

void CFrameWnd::HideProgress() {
    if (GetSafeHandle()) toolkit::SetFrameProgress(GetSafeHandle(), false, 0, {});
}

void CFrameWnd::EnableCommand(unsigned command, bool enabled) {
    if (GetSafeHandle()) toolkit::EnableFrameCommand(GetSafeHandle(), command, enabled);
}

void CFrameWnd::CheckCommand(unsigned command, bool checked) {
    if (GetSafeHandle()) toolkit::CheckFrameCommand(GetSafeHandle(), command, checked);
}

void CFrameWnd::Post(std::function<void()> call) {
    // Without a window the call is dropped unrun, so it must not carry work that has to happen.
    if (GetSafeHandle()) toolkit::PostToFrame(GetSafeHandle(), std::move(call));
}

namespace platform {

void FrameEvents::Created(CFrameWnd& frame, WindowHandle window, WindowHandle upper, WindowHandle lower) {
    // Handles are bound before OnCreate, so an override can already fill the lists and set texts
    // there.
    frame.Attach(window);
    frame.m_lists[0].Attach(upper);
    frame.m_lists[1].Attach(lower);
    frame.OnCreate();
}

void FrameEvents::Command(CFrameWnd& frame, unsigned command) {
    frame.OnCommand(command);
}

bool FrameEvents::Close(CFrameWnd& frame) {
    return frame.OnClose();
}

void FrameEvents::Destroyed(CFrameWnd& frame) {
    // OnDestroy runs while the handles are still attached; detaching afterwards turns later calls
    // to the toolkit into no-ops.
    frame.OnDestroy();
    frame.m_lists[0].Detach();
    frame.m_lists[1].Detach();
    frame.Detach();
}

void FrameEvents::DropFiles(CFrameWnd& frame, const std::vector<std::string>& paths) {
    frame.OnDropFiles(paths);
}

void FrameEvents::ListSelect(CFrameWnd& frame, int list, std::optional<std::size_t> row) {
    frame.OnListSelect(list, row);
}

void FrameEvents::ListActivate(CFrameWnd& frame, int list, std::size_t row) {
    frame.OnListActivate(list, row);
}

void FrameEvents::ListHeaderClick(CFrameWnd& frame, int list, std::size_t column) {
    frame.OnListHeaderClick(list, column);
}

std::string FrameEvents::ListText(CFrameWnd& frame, int list, std::size_t row, std::size_t column) {
    // A row past the count gives an empty text: after a shrink from 50 rows to 10, a late request
    // for row 30 does not reach the override. The list number itself is not checked and must be 0
    // or 1.
    return row < frame.m_lists[list].GetItemCount() ? frame.ListText(list, row, column) : std::string();
}

std::optional<std::uint32_t> FrameEvents::ListColour(CFrameWnd& frame, int list, std::size_t row,
                                                     std::size_t column) {
    return row < frame.m_lists[list].GetItemCount() ? frame.ListColour(list, row, column) : std::nullopt;
}

} // namespace platform

namespace {

std::optional<CString> ShowFileDialog(CWnd* owner, const FileDialogRequest& request) {
    const platform::WindowHandle window = owner ? owner->GetSafeHandle() : nullptr;
    // Saving uses only the first pattern, and opening ignores the proposed name: with *.xlsx and
    // *.csv a save offers *.xlsx alone.
    if (request.save)
        return toolkit::ChooseFileToSave(window, request.filterName,
                                         request.patterns.empty() ? CString() : request.patterns.front(),
                                         request.proposed);
    return toolkit::ChooseFileToOpen(window, request.filterName, request.patterns);
}

FileDialogHandler& FileHandler() {
    static FileDialogHandler handler;
    return handler;
}

OpenDocumentHandler& DocumentHandler() {
    static OpenDocumentHandler handler;
    return handler;
}

} // namespace

std::optional<CString> AfxChooseFile(CWnd* owner, const FileDialogRequest& request) {
    if (FileHandler()) return FileHandler()(request);
    return ShowFileDialog(owner, request);
}

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler) {
    // Moving leaves the stored handler unspecified, so it is replaced at once. The returned one
    // can be put back later, and an empty one restores the toolkit's dialog.
    FileDialogHandler previous = std::move(FileHandler());
    FileHandler() = std::move(handler);
    return previous;
}

bool AfxOpenDocument(const CString& path) {
    if (DocumentHandler()) return DocumentHandler()(path);
    return toolkit::OpenWithDefaultProgram(path);
}

OpenDocumentHandler SetOpenDocumentHandler(OpenDocumentHandler handler) {
    OpenDocumentHandler previous = std::move(DocumentHandler());
    DocumentHandler() = std::move(handler);
    return previous;
}
