// Opening the table viewer through its public class, as frame/ does, and working it from inside
// its modal loop. Header-only: each test program compiles it against the viewer it links (the
// DLL, or the viewer built into the program).
#pragma once

#include <functional>
#include <utility>

#include "hesklor/QueryDlgControlor.h"
#include "win32_loop.h"

struct ViewerOutcome {
    bool shown = false;  // CreateAndShowDlg: the viewer had a table of that title
    bool chosen = false; // GetValue
    CString value;
};

// `drive` works the viewer once it shows, and closes it.
inline ViewerOutcome QueryViewer(const char* title,
                                 std::function<void(win32_test::WindowHandle viewer)> drive) {
    win32_test::Watchdog watchdog;
    win32_test::OnNextWindow(std::move(drive));
    CQueryDlgControlor query;
    ViewerOutcome outcome;
    outcome.shown = query.CreateAndShowDlg(nullptr, "公共建筑节能设计标准(GB50189-2005)", title);
    outcome.chosen = query.GetValue(outcome.value);
    return outcome;
}
