/*
 * Passes the wrappers' calls on to the toolkit with the window handle each wrapper holds. Without
 * a handle, before Attach or after Detach, a command does nothing and a query returns a neutral
 * value, so callers need not test IsBound first. The button and combo box reach the handle through
 * GetSafeHandle, since it is private to their base.
 */
#include "platform/wnd.h"

#include "platform/toolkit.h"

namespace toolkit = platform::toolkit;

int CWnd::GetDlgCtrlID() const {
    return m_hWnd ? toolkit::ControlId(m_hWnd) : 0;
}

void CWnd::SetWindowText(const CString& text) {
    if (m_hWnd)
        toolkit::SetText(m_hWnd, text);
}

void CWnd::GetWindowText(CString& text) const {
    text = GetWindowText();
}

CString CWnd::GetWindowText() const {
    return m_hWnd ? toolkit::GetText(m_hWnd) : CString();
}

void CWnd::RedrawWindow() {
    if (m_hWnd)
        toolkit::Redraw(m_hWnd);
}

void CWnd::ShowWindow(int nCmdShow) {
    if (!m_hWnd)
        return;
    // Commands other than these three have no effect.
    if (nCmdShow == SW_RESTORE)
        toolkit::Restore(m_hWnd);
    else if (nCmdShow == SW_SHOW || nCmdShow == SW_HIDE)
        toolkit::ShowControl(m_hWnd, nCmdShow == SW_SHOW);
}

void CWnd::EnableWindow(bool enable) {
    if (m_hWnd)
        toolkit::EnableControl(m_hWnd, enable);
}

void CWnd::SetFocus() {
    if (m_hWnd)
        toolkit::FocusControl(m_hWnd);
}

int CButton::GetCheck() const {
    return GetSafeHandle() ? toolkit::GetCheck(GetSafeHandle()) : 0;
}

void CButton::SetCheck(int nCheck) {
    if (GetSafeHandle())
        toolkit::SetCheck(GetSafeHandle(), nCheck);
}

void CComboBox::ResetContent() {
    if (GetSafeHandle())
        toolkit::ResetList(GetSafeHandle());
}

// Unbound gives CB_ERR (-1) and not 0, which would pass for the index of the first item.
int CComboBox::AddString(const CString& text) {
    return GetSafeHandle() ? toolkit::AddListItem(GetSafeHandle(), text) : CB_ERR;
}

int CComboBox::SetCurSel(int nSelect) {
    return GetSafeHandle() ? toolkit::SelectListItem(GetSafeHandle(), nSelect) : CB_ERR;
}

int CComboBox::GetCurSel() const {
    return GetSafeHandle() ? toolkit::SelectedListItem(GetSafeHandle()) : CB_ERR;
}
