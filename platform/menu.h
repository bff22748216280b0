// The system menu of a dialog.
#pragma once

#include <vector>

#include "platform/handles.h"
#include "platform/types.h"

constexpr unsigned MF_STRING = 0x0000;
constexpr unsigned MF_SEPARATOR = 0x0800;
// The state of an entry: chosen by its command ID (MF_BYCOMMAND), enabled or greyed.
constexpr unsigned MF_BYCOMMAND = 0x0000;
constexpr unsigned MF_ENABLED = 0x0000;
constexpr unsigned MF_GRAYED = 0x0001;
constexpr unsigned MF_DISABLED = 0x0002;

class CMenu {
public:
    struct Item {
        unsigned id;
        CString text;
        bool separator;
        bool enabled;
    };

    // MF_STRING or MF_SEPARATOR, with MF_GRAYED for an entry that starts greyed.
    bool AppendMenu(unsigned nFlags, unsigned nIDNewItem = 0, const char* lpszNewItem = nullptr);
    // Enables (MF_ENABLED) or greys (MF_GRAYED) the entry with this command ID. Returns its
    // previous state, or 0xFFFFFFFF when there is no such entry.
    unsigned EnableMenuItem(unsigned nIDEnableItem, unsigned nEnable);
    const std::vector<Item>& Items() const { return m_items; }
    // The command entry with this ID, or null.
    const Item* FindItem(unsigned id) const;

    platform::MenuHandle m_hMenu = nullptr; // the toolkit's menu these entries go in

private:
    std::vector<Item> m_items;
};
