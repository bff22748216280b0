/*
 * Finds a table by title, shows it in a modal Qt dialog and keeps the text of the chosen cell.
 * Tables registered through CTableOverride sit in one shared list that is searched before the
 * built-in ones. GetValue has something to give only after CreateAndShowDlg has returned with a
 * choice made.
 */
#include "hesklor/QueryDlgControlor.h"

#include <QApplication>
#include <algorithm>
#include <string_view>
#include <vector>

#include "hesklor/table_override.h"
#include "hesklor/table_viewer.h"
#include "hesklor/tables/standard_table.h"
#include "platform/qt/widget.h"

namespace hesklor {

namespace {

// A local static is built on first use, so an override may be created during static initialisation
// too.
std::vector<const StandardTable*>& Overrides() {
    static std::vector<const StandardTable*> overrides;
    return overrides;
}

const StandardTable* FindTable(std::string_view title) {
    const auto& overrides = Overrides();
    // The newest override of a title wins.
    for (auto it = overrides.rbegin(); it != overrides.rend(); ++it) {
        if (title == (*it)->title)
            return *it;
    }
    return FindStandardTable(title);
}

} // namespace

// Only the address is kept: the table must outlive this object.
CTableOverride::CTableOverride(const StandardTable& table) : m_pTable(&table) {
    Overrides().push_back(m_pTable);
}

CTableOverride::~CTableOverride() {
    auto& overrides = Overrides();
    overrides.erase(std::find(overrides.begin(), overrides.end(), m_pTable));
}

} // namespace hesklor

CQueryDlgControlor::CQueryDlgControlor() = default;

CQueryDlgControlor::~CQueryDlgControlor() = default;

bool CQueryDlgControlor::CreateAndShowDlg(CWnd* pParent, CString standardName, CString tableTitle) {
    const hesklor::StandardTable* table = hesklor::FindTable(tableTitle);
    QWidget* parent =
        pParent ? platform::qt::Widget(*pParent) : QApplication::activeModalWidget();
    hesklor::TableViewer viewer(parent, QString::fromUtf8(standardName), QString::fromUtf8(tableTitle), table);
    viewer.exec();
    m_bChosen = viewer.Chosen().has_value();
    // A later showing without a choice clears the text of an earlier one.
    m_value = m_bChosen ? viewer.Chosen()->toStdString() : CString();
    return table != nullptr;
}

bool CQueryDlgControlor::GetValue(CString& value) {
    if (m_bChosen)
        value = m_value;
    return m_bChosen;
}
