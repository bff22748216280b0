// A unit of a checked schedule opened in its check's own dialog (CCopDlg, CEhrDlg, CPclDlg or
// CWstEERDlg), modal over the window: filled in with the unit's inputs, the limit too, and
// checked at once, as if 计算 had been pressed.
#pragma once

#include <cstddef>

#include "frame/check_dialog.h"
#include "schedule_window/unit_table.h"

class CWnd;

// The dialog's inputs for the unit: its cells as the dialog's fields take them.
CheckInputs UnitInputs(const UnitTable& table, std::size_t unit);
// Runs the dialog; returns when the engineer closes it.
void OpenUnitDialog(const UnitTable& table, std::size_t unit, CWnd* owner);
