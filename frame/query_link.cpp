#include "frame/query_link.h"

#include "frame/messages.h"
#include "hesklor/QueryDlgControlor.h"
#include "platform/message_box.h"

std::optional<CString> QueryStandardTable(const char* tableTitle) {
    CQueryDlgControlor query;
    query.CreateAndShowDlg(nullptr, kStandardName, tableTitle);
    CString text;
    if (!query.GetValue(text))
        return std::nullopt;
    if (text.empty()) {
        AfxMessageBox(kInvalidCellMessage);
        return std::nullopt;
    }
    return text;
}
