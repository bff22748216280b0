#include "platform/menu.h"

#include "platform/toolkit.h"

bool CMenu::AppendMenu(unsigned nFlags, unsigned nIDNewItem, const char* lpszNewItem) {
    const bool separator = (nFlags & MF_SEPARATOR) != 0;
    m_items.push_back({nIDNewItem, separator || !lpszNewItem ? CString() : CString(lpszNewItem), separator});
    if (m_hMenu)
        return platform::toolkit::AppendMenuItem(m_hMenu, separator, nIDNewItem,
                                                 m_items.back().text);
    return true;
}
