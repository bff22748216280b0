// The system menu of a dialog.
#pragma once

#include <vector>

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

    void* m_hMenu = nullptr; // the native system menu, where there is one

private:
    std::vector<Item> m_items;
};
