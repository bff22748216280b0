// Texts shared by several check dialogs.
#pragma once

// A field whose text is not one number.
inline constexpr char kEnterNumberMessage[] = "请输入数值";
// Shown instead of a verdict when a computed value is infinite or not a number.
inline constexpr char kInvalidResultMessage[] = "计算结果无效，请检查输入值";
inline constexpr char kLimitNotChosenMessage[] = "未选取最大能效比值，请点击查询按钮，双击单元格进行选择";
inline constexpr char kInvalidCellMessage[] = "数据无效!请双击选择查询对段框中的有效数据值";
// 复制计算过程 when another program keeps the clipboard.
inline constexpr char kClipboardBusyMessage[] = "无法写入剪贴板，请稍后再试";
inline constexpr char kStandardName[] = "公共建筑节能设计标准(GB50189-2005)";
inline constexpr char kStandardName2015[] = "公共建筑节能设计标准(GB50189-2015)";
