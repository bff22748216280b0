// The system menu of a dialog.
#pragma once

#include <vector>

#include "platform/handles.h"
#include "platform/types.h"

constexpr unsigned MF_STRING = 0x0000;
constexpr unsigned MF_SEPARATOR = 0x0800;

class CMenu {
public:
    struct Item {
        unsigned id;
        CString text;
        bool separator;
    };

    bool AppendMenu(unsigned nFlags, unsigned nIDNewItem = 0, const char* lpszNewItem = nullptr);
    const std::vector<Item>& Items() const { return m_items; }

    platform::MenuHandle m_hMenu = nullptr; // the toolkit's menu these entries go in

private:
    std::vector<Item> m_items;
};
