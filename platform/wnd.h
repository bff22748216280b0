// Window wrappers. A wrapper refers to a control of a live dialog; it does not own it.
#pragma once

#include "platform/handles.h"
#include "platform/types.h"

class CWnd {
public:
    CWnd() = default;
    explicit CWnd(platform::WindowHandle hWnd) : m_hWnd(hWnd) {}
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd() = default;

    bool IsBound() const { return m_hWnd != nullptr; }
    int GetDlgCtrlID() const;

    void SetWindowText(const CString& text);
    void GetWindowText(CString& text) const;
    CString GetWindowText() const;

    // Repaints at once (the RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE request).
    void RedrawWindow();
    // SW_SHOW and SW_HIDE a dialog's control; SW_RESTORE a window.
    void ShowWindow(int nCmdShow);
    // A control disabled is greyed and skipped by Tab.
    void EnableWindow(bool enable);
    // The keyboard focus to this control; an edit field's text all selected.
    void SetFocus();

    // The toolkit's window behind this wrapper, opaque here: a backend's own header turns it
    // into that toolkit's type (platform/qt/widget.h).
    platform::WindowHandle GetSafeHandle() const { return m_hWnd; }
    void Attach(platform::WindowHandle hWnd) { m_hWnd = hWnd; }
    void Detach() { m_hWnd = nullptr; }

private:
    platform::WindowHandle m_hWnd = nullptr;
};

class CEdit : public CWnd {};

class CButton : public CWnd {
public:
    int GetCheck() const;
    void SetCheck(int nCheck);
};

class CComboBox : public CWnd {
public:
    static constexpr int CB_ERR = -1;
    void ResetContent();
    int AddString(const CString& text);
    int SetCurSel(int nSelect);
    // -1 when no list item is selected, also after the user typed into the edit field.
    int GetCurSel() const;
};

// The drawing context handed to the colour request: only the text colour matters here.
class CDC {
public:
    COLORREF SetTextColor(COLORREF colour) {
        const COLORREF previous = m_crText;
        m_crText = colour;
        m_bTextColourSet = true;
        return previous;
    }
    bool HasTextColor() const { return m_bTextColourSet; }
    COLORREF GetTextColor() const { return m_crText; }

private:
    COLORREF m_crText = 0;
    bool m_bTextColourSet = false;
};
