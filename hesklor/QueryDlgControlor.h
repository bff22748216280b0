// The table viewer: shows a table of a standard and hands back the cell the user chose.
#pragma once

#include "hesklor/hesklor_api.h"
#include "platform/wnd.h"

#ifdef _MSC_VER
// The private string member crosses no boundary: library and program share one compiler and
// runtime.
#pragma warning(push)
#pragma warning(disable : 4251)
#endif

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
    // True when the user chose a cell; where it stands in the table (its first row and column):
    // a value that two cells hold is told apart by it.
    bool GetCell(int& row, int& column);

private:
    CString m_value;
    bool m_bChosen = false;
    int m_row = -1;
    int m_column = -1;
};

#ifdef _MSC_VER
#pragma warning(pop)
#endif
