/*
 * Runs template-based modal dialogs on top of the toolkit and moves data between controls and
 * members. DoModal finds an owner, runs the toolkit's loop, then detaches the wrappers so that the
 * same object can be run again. The default OnInitDialog and OnOK call UpdateData, which sends
 * DoDataExchange through the DDX functions in one direction or the other. OnCommand leads IDOK and
 * IDCANCEL to OnOK and OnCancel.
 */
#include "platform/dialog.h"

#include <memory>

#include "platform/app.h"
#include "platform/toolkit.h"

namespace toolkit = platform::toolkit;

CDialog::CDialog(const DialogTemplate& dialogTemplate, CWnd* pParentWnd)
    : m_template(dialogTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() = default;

int CDialog::DoModal() {
    // With no parent given, a dialog is owned by the application's main window if that is
    // open, else by whatever modal window is active.
    platform::WindowHandle owner = m_pParentWnd ? m_pParentWnd->GetSafeHandle() : nullptr;
    if (!owner) {
        // The main window may be this very dialog, which cannot own itself.
        CWnd* mainWnd = AfxGetMainWnd();
        if (mainWnd && mainWnd != this)
            owner = mainWnd->GetSafeHandle();
    }
    if (!owner)
        owner = toolkit::ActiveModalWindow();

    m_systemMenu = CMenu(); // built afresh by each initialisation
    // The window binds itself to this dialog when it is initialised (DialogEvents::InitDialog).
    const int result = toolkit::RunModal(*this, m_template, owner);

    // The window is gone here. Unbinding the wrappers lets DDX_Control bind them to the new
    // controls on the next run.
    DetachAll();
    Detach();
    return result;
}

void CDialog::EndDialog(int nResult) {
    if (GetSafeHandle())
        toolkit::EndDialog(GetSafeHandle(), nResult);
}

bool CDialog::UpdateData(bool bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return true;
}

// Each ID keeps one wrapper, attached anew on each call. The pointer is valid only until DoModal
// returns, when DetachAll destroys it.
CWnd* CDialog::GetDlgItem(int nID) {
    const platform::WindowHandle control = FindControl(nID);
    if (!control)
        return nullptr;
    auto& item = m_tempItems[nID];
    if (!item)
        item = std::make_unique<CWnd>();
    item->Attach(control);
    return item.get();
}

CMenu* CDialog::GetSystemMenu(bool bRevert) {
    if (bRevert || !GetSafeHandle())
        return nullptr;
    m_systemMenu.m_hMenu = toolkit::SystemMenu(GetSafeHandle());
    return m_systemMenu.m_hMenu ? &m_systemMenu : nullptr;
}

void CDialog::SetIcon(HICON hIcon, bool bBigIcon) {
    if (GetSafeHandle() && hIcon)
        toolkit::SetIcon(GetSafeHandle(), hIcon->id, bBigIcon);
}

void CDialog::AddAccelerator(const ACCEL& accel) {
    if (!GetSafeHandle())
        return;
    toolkit::AddShortcut(GetSafeHandle(),
                         {(accel.fVirt & FCONTROL) != 0, (accel.fVirt & FSHIFT) != 0,
                          (accel.fVirt & FALT) != 0, static_cast<char>(accel.key), accel.cmd});
}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    // The controls are read before the dialog is told to end.
    UpdateData(true);
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}

bool CDialog::OnCommand(int id) {
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

void CDialog::OnCtlColor(CDC*, CWnd*) {}

void CDialog::OnSysCommand(unsigned) {}

void CDialog::OnSelectionChange(int) {}

platform::WindowHandle CDialog::FindControl(int nID) const {
    return GetSafeHandle() ? toolkit::Control(GetSafeHandle(), nID) : nullptr;
}

void CDialog::DetachAll() {
    for (CWnd* wrapper : m_boundWrappers)
        wrapper->Detach();
    m_boundWrappers.clear();
    m_tempItems.clear();
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    // Every UpdateData comes through here; without this test each one would add the wrapper to
    // m_boundWrappers again.
    if (rControl.IsBound())
        return;
    CDialog* dialog = pDX->m_pDlgWnd;
    rControl.Attach(dialog->FindControl(nIDC));
    // The list keeps a bare address, so rControl must outlive the modal run.
    dialog->m_boundWrappers.push_back(&rControl);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    CButton box;
    box.Attach(pDX->m_pDlgWnd->FindControl(nIDC));
    if (pDX->m_bSaveAndValidate)
        value = box.GetCheck();
    else
        box.SetCheck(value);
}
