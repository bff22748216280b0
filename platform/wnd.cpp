#include "platform/wnd.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/qt/controls.h"

int CWnd::GetDlgCtrlID() const {
    return m_pWidget ? platform::ControlId(m_pWidget) : 0;
}

void CWnd::SetWindowText(const CString& text) {
    if (!m_pWidget)
        return;
    const QString value = QString::fromUtf8(text);
    if (auto* edit = qobject_cast<QLineEdit*>(m_pWidget))
        edit->setText(value);
    else if (auto* label = qobject_cast<QLabel*>(m_pWidget))
        label->setText(value);
    else if (auto* button = qobject_cast<QAbstractButton*>(m_pWidget))
        button->setText(value);
    else if (auto* group = qobject_cast<QGroupBox*>(m_pWidget))
        group->setTitle(value);
    else if (auto* combo = qobject_cast<QComboBox*>(m_pWidget))
        combo->setEditText(value);
    else
        m_pWidget->setWindowTitle(value);
}

void CWnd::GetWindowText(CString& text) const {
    text = GetWindowText();
}

CString CWnd::GetWindowText() const {
    if (!m_pWidget)
        return {};
    QString value;
    if (auto* edit = qobject_cast<QLineEdit*>(m_pWidget))
        value = edit->text();
    else if (auto* label = qobject_cast<QLabel*>(m_pWidget))
        value = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(m_pWidget))
        value = button->text();
    else if (auto* group = qobject_cast<QGroupBox*>(m_pWidget))
        value = group->title();
    else if (auto* combo = qobject_cast<QComboBox*>(m_pWidget))
        value = combo->currentText();
    else
        value = m_pWidget->windowTitle();
    return value.toStdString();
}

void CWnd::RedrawWindow() {
    if (m_pWidget)
        m_pWidget->repaint();
}

void CWnd::ShowWindow(int nCmdShow) {
    if (!m_pWidget || nCmdShow != SW_RESTORE)
        return;
    if (!m_pWidget->isWindow()) {
        m_pWidget->show();
        return;
    }
    if (m_pWidget->isVisible()) {
        m_pWidget->showNormal();
        return;
    }
    // Not shown yet: the modal loop shows it, and a window shown early would not be modal.
    m_pWidget->setWindowState(m_pWidget->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}

int CButton::GetCheck() const {
    auto* box = qobject_cast<QCheckBox*>(GetSafeWidget());
    return box && box->isChecked() ? 1 : 0;
}

void CButton::SetCheck(int nCheck) {
    if (auto* box = qobject_cast<QCheckBox*>(GetSafeWidget()))
        box->setChecked(nCheck != 0);
}

namespace {
platform::DropDownCombo* ComboOf(const CWnd& wnd) {
    return dynamic_cast<platform::DropDownCombo*>(wnd.GetSafeWidget());
}
} // namespace

void CComboBox::ResetContent() {
    if (auto* combo = ComboOf(*this))
        combo->clear();
}

int CComboBox::AddString(const CString& text) {
    auto* combo = ComboOf(*this);
    if (!combo)
        return CB_ERR;
    combo->addItem(QString::fromUtf8(text));
    return combo->count() - 1;
}

int CComboBox::SetCurSel(int nSelect) {
    auto* combo = ComboOf(*this);
    if (!combo || nSelect < 0 || nSelect >= combo->count())
        return CB_ERR;
    combo->Select(nSelect);
    return nSelect;
}

int CComboBox::GetCurSel() const {
    auto* combo = ComboOf(*this);
    return combo ? combo->CurrentSelection() : CB_ERR;
}
