// Modal dialogs built from a template, with data exchange and command routing.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/icon.h"
#include "platform/menu.h"
#include "platform/wnd.h"

class CDialog;
namespace platform { struct DialogEvents; }

class CDataExchange {
public:
    CDataExchange(CDialog* pDlgWnd, bool bSaveAndValidate)
        : m_pDlgWnd(pDlgWnd), m_bSaveAndValidate(bSaveAndValidate) {}
    CDialog* m_pDlgWnd;
    bool m_bSaveAndValidate; // true: controls -> members
};

// Binds a wrapper to the control with this ID (once, on the first exchange).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// Exchanges a check box state (0 or 1) with an int member.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);

// One row of a dialog's command map: a BN_CLICKED from control `id` runs `handler`.
template <class TDialog> struct CommandEntry {
    int id;
    void (TDialog::*handler)();
};

template <class TDialog, std::size_t N>
bool DispatchCommand(TDialog& dlg, const CommandEntry<TDialog> (&map)[N], int id) {
    for (const auto& entry : map) {
        if (entry.id == id) {
            (dlg.*entry.handler)();
            return true;
        }
    }
    return false;
}

// A keyboard shortcut, as the system's accelerator tables hold one.
struct ACCEL {
    unsigned char fVirt; // FVIRTKEY, with FSHIFT, FCONTROL and FALT for the keys held with it
    unsigned short key;  // the virtual key: an upper-case letter or a digit
    unsigned short cmd;  // the command it sends
};
constexpr unsigned char FVIRTKEY = 0x01;
constexpr unsigned char FSHIFT = 0x04;
constexpr unsigned char FCONTROL = 0x08;
constexpr unsigned char FALT = 0x10;

class CDialog : public CWnd {
public:
    CDialog(const DialogTemplate& dialogTemplate, CWnd* pParentWnd);
    ~CDialog() override;

    // Runs the dialog's own modal loop; returns the value given to EndDialog.
    int DoModal();
    void EndDialog(int nResult);
    bool UpdateData(bool bSaveAndValidate = true);

    // The control with this ID, or nullptr when the dialog has none (or is not open).
    CWnd* GetDlgItem(int nID);
    const DialogTemplate& GetTemplate() const { return m_template; }

    // Windows: the real system menu. Where the window manager owns that menu (Qt), the entries
    // added here make up the dialog's context menu instead.
    CMenu* GetSystemMenu(bool bRevert);
    void SetIcon(HICON hIcon, bool bBigIcon);
    // A shortcut the dialog answers while it runs, whatever control has the focus; added from
    // OnInitDialog. A command that is a system-menu entry runs as that system command, only
    // while the entry is enabled; any other reaches OnCommand.
    void AddAccelerator(const ACCEL& accel);

protected:
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX);
    // A BN_CLICKED from control `id`; the default routes IDOK and IDCANCEL.
    virtual bool OnCommand(int id);
    // The user picked another item of the drop-down list `id` (CBN_SELCHANGE).
    virtual void OnSelectionChange(int id);
    // Asked by every static control each time it paints.
    virtual void OnCtlColor(CDC* pDC, CWnd* pWnd);
    virtual void OnSysCommand(unsigned nID);

private:
    friend struct platform::DialogEvents;
    friend void DDX_Control(CDataExchange*, int, CWnd&);
    friend void DDX_Check(CDataExchange*, int, int&);

    platform::WindowHandle FindControl(int nID) const;
    void DetachAll();

    const DialogTemplate& m_template;
    CWnd* m_pParentWnd;
    std::vector<CWnd*> m_boundWrappers;
    std::map<int, std::unique_ptr<CWnd>> m_tempItems;
    CMenu m_systemMenu;
};
