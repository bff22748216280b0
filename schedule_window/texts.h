// The window's own texts.
#pragma once

// Fixed titles, hints and captions, shared as compile-time constants; kWantsValues ends in a colon
// because CheckText puts the missing columns' captions straight after it.
inline constexpr char kWindowTitle[] = "设备表校核";
inline constexpr char kEmptyHint[] = "打开或拖入设备表：.xlsx 或 .csv";
inline constexpr char kScheduleFilter[] = "设备表";
inline constexpr char kWorkbookFilter[] = "Excel 工作簿";
inline constexpr char kReportFilter[] = "计算书";
inline constexpr char kSheetListName[] = "工作表";
inline constexpr char kUnitListName[] = "设备";
inline constexpr char kWantsValues[] = "缺少统一取值：";
inline constexpr char kCancelled[] = "已取消";
inline constexpr char kProjectNameTitle[] = "生成计算书";
inline constexpr char kProjectNamePrompt[] = "项目名称：";
