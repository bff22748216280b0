// The table viewer: shows a table of a standard and hands back the cell the user chose.
#pragma once

#include "hesklor/hesklor_api.h"
#include "platform/wnd.h"

namespace hesklor { struct StandardTable; }

class HESKLOR_API CQueryDlgControlor {
public:
    CQueryDlgControlor();
    virtual ~CQueryDlgControlor();
    CQueryDlgControlor(const CQueryDlgControlor&) = delete;
    CQueryDlgControlor& operator=(const CQueryDlgControlor&) = delete;

    // Shows the table modally (over the active window when pParent is null) and returns when the
    // user is done. False when the viewer has no table of that title (it says so itself).
    bool CreateAndShowDlg(CWnd* pParent, CString standardName, CString tableTitle);

    // True when the user chose a cell; its text, exactly as shown (possibly empty), in value.
    bool GetValue(CString& value);

private:
    CString m_value;
    bool m_bChosen = false;
};

namespace hesklor {

// While it lives, the viewer shows `table` under its title instead of the built-in table of that
// title (or as an extra one). For callers that need cells the standard does not print.
class HESKLOR_API CTableOverride {
public:
    explicit CTableOverride(const StandardTable& table);
    ~CTableOverride();
    CTableOverride(const CTableOverride&) = delete;
    CTableOverride& operator=(const CTableOverride&) = delete;

private:
    const StandardTable* m_pTable;
};

} // namespace hesklor
