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
    viewer.exec();
    m_bChosen = viewer.Chosen().has_value();
    m_value = m_bChosen ? viewer.Chosen()->toStdString() : CString();
    return table != nullptr;
}

bool CQueryDlgControlor::GetValue(CString& value) {
    if (m_bChosen) value = m_value;
    return m_bChosen;
}
