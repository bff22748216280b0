#include "platform/menu.h"

#include "platform/native.h"

bool CMenu::AppendMenu(unsigned nFlags, unsigned nIDNewItem, const char* lpszNewItem) {
    const bool separator = (nFlags & MF_SEPARATOR) != 0;
    m_items.push_back({nIDNewItem, separator || !lpszNewItem ? CString() : CString(lpszNewItem), separator});
    if (m_hMenu)
        return platform::native::AppendMenuItem(m_hMenu, separator, nIDNewItem, m_items.back().text);
    return true;
}
