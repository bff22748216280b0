/*
 * Records a menu's entries and repeats each change on the toolkit's menu once m_hMenu is set;
 * entries added before that are only recorded here.
 */
#include "platform/menu.h"

#include "platform/toolkit.h"

namespace {
constexpr unsigned kNotAnItem = 0xFFFFFFFF;

bool Greyed(unsigned flags) {
    return (flags & (MF_GRAYED | MF_DISABLED)) != 0;
}
} // namespace

bool CMenu::AppendMenu(unsigned nFlags, unsigned nIDNewItem, const char* lpszNewItem) {
    const bool separator = (nFlags & MF_SEPARATOR) != 0;
    m_items.push_back({nIDNewItem, separator || !lpszNewItem ? CString() : CString(lpszNewItem),
                       separator, !Greyed(nFlags)});
    if (!m_hMenu) return true;
    const Item& item = m_items.back();
    if (!platform::toolkit::AppendMenuItem(m_hMenu, separator, nIDNewItem, item.text)) return false;
    if (!separator && !item.enabled) platform::toolkit::EnableMenuItem(m_hMenu, nIDNewItem, false);
    return true;
}

unsigned CMenu::EnableMenuItem(unsigned nIDEnableItem, unsigned nEnable) {
    for (Item& item : m_items) {
        if (item.separator || item.id != nIDEnableItem) continue;
        // An entry appended with MF_DISABLED also reports MF_GRAYED, since only enabled or not is
        // stored.
        const unsigned previous = item.enabled ? MF_ENABLED : MF_GRAYED;
        item.enabled = !Greyed(nEnable);
        if (m_hMenu) platform::toolkit::EnableMenuItem(m_hMenu, nIDEnableItem, item.enabled);
        return previous;
    }
    return kNotAnItem;
}

const CMenu::Item* CMenu::FindItem(unsigned id) const {
    for (const Item& item : m_items) {
        // The pointer goes into m_items, so a later AppendMenu can leave it dangling when the
        // vector grows; use it before adding entries.
        if (!item.separator && item.id == id) return &item;
    }
    return nullptr;
}
