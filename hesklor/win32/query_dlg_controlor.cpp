// The viewer's public class on Windows: what hesklor.dll exports.
#include "hesklor/QueryDlgControlor.h"

#include <utility>

#include "hesklor/table_lookup.h"
#include "hesklor/win32/viewer_dialog.h"

CQueryDlgControlor::CQueryDlgControlor() = default;

CQueryDlgControlor::~CQueryDlgControlor() = default;

// Nothing may unwind into the caller: it has a C++ runtime of its own.
bool CQueryDlgControlor::CreateAndShowDlg(CWnd* pParent, CString standardName,
                                          CString tableTitle) try {
    // The last choice is dropped first, so closing the viewer without choosing leaves nothing for
    // GetCell or GetValue to return.
    m_bChosen = false;
    m_value.clear();
    // A null table still opens the viewer.
    const hesklor::StandardTable* table = hesklor::FindTable(tableTitle);
    auto chosen = hesklor::win32::RunTableViewer(pParent ? pParent->GetSafeHandle() : nullptr,
                                                 standardName, tableTitle, table);
    if (chosen) {
        m_value = std::move(chosen->text);
        m_row = chosen->row;
        m_column = chosen->column;
        m_bChosen = true;
    }
    // Tells whether the table exists, not whether the user chose; callers learn that from GetCell
    // or GetValue.
    return table != nullptr;
} catch (...) {
    // An exception may come after the text was stored, so the flag is cleared again.
    m_bChosen = false;
    return false;
}

bool CQueryDlgControlor::GetCell(int& row, int& column) try {
    if (!m_bChosen) return false;
    row = m_row;
    column = m_column;
    return true;
} catch (...) {
    return false;
}

// Without a choice the caller's string is left untouched.
bool CQueryDlgControlor::GetValue(CString& value) try {
    if (m_bChosen) value = m_value;
    return m_bChosen;
} catch (...) {
    return false;
}
