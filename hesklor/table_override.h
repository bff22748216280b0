// Showing a table of one's own under a title: for callers that need cells the standard does not
// print (the tests give the dialogs blank, negative and non-numeric cells this way).
#pragma once

#include "hesklor/hesklor_api.h"

namespace hesklor {

struct StandardTable;

// While it lives, the viewer shows `table` under its title instead of the built-in table of that
// title (or as an extra one).
class HESKLOR_OVERRIDE_API CTableOverride {
public:
    explicit CTableOverride(const StandardTable& table);
    ~CTableOverride();
    CTableOverride(const CTableOverride&) = delete;
    CTableOverride& operator=(const CTableOverride&) = delete;

private:
    const StandardTable* m_pTable;
};

} // namespace hesklor
