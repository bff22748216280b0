// What a workbook cell's stored value reads as: dates told apart from numbers by the cell's
// number format, numbers written back at full precision, and the escapes of stored strings.
#pragma once

#include <string>
#include <string_view>

namespace xlsx {

// How a cell's number format shows a number: as it is, as a date or time, or as a percentage
// (0.8 shown as 80%).
enum class NumberStyle : unsigned char { Plain, Date, Percent };

// The style of the built-in number format `id`, or of a format code.
NumberStyle BuiltInStyle(int id);
NumberStyle StyleOfCode(std::string_view code);

// Whether the built-in number format `id` shows a date or a time (in any language's Excel).
bool IsBuiltInDateFormat(int id);
// Whether a format code shows a date or a time: a y, m, d, h or s outside quotes, escapes and
// brackets, or an elapsed time such as [h].
bool IsDateFormatCode(std::string_view code);

// A serial date as text: "2024-03-15", "08:30:00" or "2024-03-15 08:30:00"; "########" where
// it is no date (before the epoch, after 9999). `date1904`: the workbook counts from 1904.
std::string DateText(double serial, bool date1904);

// A number as the shortest text that reads back as the same double.
std::string NumberText(double value);
// A number stored for a percentage as the percentage it shows: its shortest text with the
// decimal point moved two places right, so that 0.57 gives "57", not 56.99999999999999.
std::string PercentText(double value);

// A stored string with its _xHHHH_ escapes (characters XML cannot hold) decoded.
std::string Unescaped(std::string_view text);

} // namespace xlsx
