// The list of a schedule's sheets as the window shows it: 工作表, 校核 (the check, the values
// given for it, or why it is not checked), 设备数 and the three counts; a sheet left unchecked
// and counts that need a look in their verdicts' colours.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/frame_window.h"
#include "schedule_window/checked_schedule.h"

enum SheetColumn : std::size_t { kSheetName, kSheetCheck, kSheetUnits, kSheetComply, kSheetFail, kSheetInvalid };

const std::vector<CListCtrl::Column>& SheetColumns();
CString SheetText(const CheckedSchedule& schedule, std::size_t row, std::size_t column);
std::optional<COLORREF> SheetColour(const CheckedSheet& sheet, std::size_t column);
