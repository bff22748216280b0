#include "platform/menu.h"

#ifdef _WIN32
#include <windows.h>
#include <QString>
#endif

bool CMenu::AppendMenu(unsigned nFlags, unsigned nIDNewItem, const char* lpszNewItem) {
    const bool separator = (nFlags & MF_SEPARATOR) != 0;
    m_items.push_back({nIDNewItem, separator || !lpszNewItem ? CString() : CString(lpszNewItem), separator});
#ifdef _WIN32
    if (m_hMenu) {
        const std::wstring text = QString::fromUtf8(m_items.back().text).toStdWString();
        return ::AppendMenuW(static_cast<HMENU>(m_hMenu), nFlags, nIDNewItem,
                             separator ? nullptr : text.c_str()) != FALSE;
    }
#endif
    return true;
}
