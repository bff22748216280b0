// TEMPORARY, Windows only: the native table viewer (hesklor.dll) is not built for Windows yet,
// so 查询 says that it is missing instead of showing a table. When the viewer comes, this file
// goes and frame/ links hesklor on Windows as it does elsewhere (query_link.cpp).
#include "frame/query_link.h"

#include "frame/messages.h"
#include "platform/message_box.h"

std::optional<CString> QueryStandardTable(const char*) {
    AfxMessageBox(kViewerMissingMessage);
    return std::nullopt;
}
