// The viewer's public class on Qt.
#include "hesklor/QueryDlgControlor.h"

#include <QApplication>

#include "hesklor/qt/table_viewer.h"
#include "hesklor/table_lookup.h"
#include "platform/qt/widget.h"

CQueryDlgControlor::CQueryDlgControlor() = default;

CQueryDlgControlor::~CQueryDlgControlor() = default;

bool CQueryDlgControlor::CreateAndShowDlg(CWnd* pParent, CString standardName, CString tableTitle) {
    const hesklor::StandardTable* table = hesklor::FindTable(tableTitle);
    QWidget* parent = pParent ? platform::qt::Widget(*pParent) : QApplication::activeModalWidget();
    hesklor::TableViewer viewer(parent, QString::fromUtf8(standardName),
                                QString::fromUtf8(tableTitle), table);
    // Blocks until the dialog closes. The choice is copied out below because the viewer dies with
    // this call, while GetValue and GetCell are asked afterwards.
    viewer.exec();
    m_bChosen = viewer.Chosen().has_value();
    m_value = m_bChosen ? viewer.Chosen()->toStdString() : CString();
    m_row = viewer.ChosenRow();
    m_column = viewer.ChosenColumn();
    // Tells whether the title was found, not whether a cell was chosen: closing a known table
    // without choosing still gives true.
    return table != nullptr;
}

bool CQueryDlgControlor::GetCell(int& row, int& column) {
    if (!m_bChosen) return false;
    row = m_row;
    column = m_column;
    return true;
}

bool CQueryDlgControlor::GetValue(CString& value) {
    // Without a choice the caller's variable keeps what it held.
    if (m_bChosen) value = m_value;
    return m_bChosen;
}
