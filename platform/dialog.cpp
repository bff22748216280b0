#include "platform/dialog.h"

#include <QApplication>
#include <memory>

#include "platform/app.h"
#include "platform/qt/dialog_window.h"
#include "platform/native.h"
#include "platform/qt/icons.h"

CDialog::CDialog(const DialogTemplate& dialogTemplate, CWnd* pParentWnd)
    : m_template(dialogTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() = default;

int CDialog::DoModal() {
    // With no parent given, a dialog is owned by the application's main window if that is
    // open, else by whatever modal window is active.
    QWidget* parent = m_pParentWnd ? m_pParentWnd->GetSafeWidget() : nullptr;
    if (!parent) {
        CWnd* mainWnd = AfxGetMainWnd();
        if (mainWnd && mainWnd != this)
            parent = mainWnd->GetSafeWidget();
    }
    if (!parent)
        parent = QApplication::activeModalWidget();

    m_systemMenu = CMenu(); // built afresh by each initialisation
    auto window = std::make_unique<platform::DialogWindow>(*this, m_template, parent);
    m_pWindow = window.get();
    Attach(window.get());

    if (OnInitDialog()) {
        if (QWidget* first = m_pWindow->FirstTabStop())
            first->setFocus(Qt::OtherFocusReason);
    }
    const int result = window->exec();

    DetachAll();
    Detach();
    m_pWindow = nullptr;
    return result;
}

void CDialog::EndDialog(int nResult) {
    if (m_pWindow)
        m_pWindow->done(nResult);
}

bool CDialog::UpdateData(bool bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return true;
}

CWnd* CDialog::GetDlgItem(int nID) {
    QWidget* control = FindControl(nID);
    if (!control)
        return nullptr;
    auto& item = m_tempItems[nID];
    if (!item)
        item = std::make_unique<CWnd>();
    item->Attach(control);
    return item.get();
}

CMenu* CDialog::GetSystemMenu(bool bRevert) {
    if (bRevert || !m_pWindow)
        return nullptr;
    m_systemMenu.m_hMenu = platform::native::SystemMenu(m_pWindow->winId());
    return &m_systemMenu;
}

void CDialog::SetIcon(HICON hIcon, bool) {
    if (!m_pWindow || !hIcon)
        return;
    // The toolkit keeps one icon with all its sizes, large and small alike.
    m_pWindow->setWindowIcon(platform::LoadIconResource(hIcon->id));
}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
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

QWidget* CDialog::FindControl(int nID) const {
    return m_pWindow ? m_pWindow->Control(nID) : nullptr;
}

void CDialog::DetachAll() {
    for (CWnd* wrapper : m_boundWrappers)
        wrapper->Detach();
    m_boundWrappers.clear();
    m_tempItems.clear();
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (rControl.IsBound())
        return;
    CDialog* dialog = pDX->m_pDlgWnd;
    rControl.Attach(dialog->FindControl(nIDC));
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
