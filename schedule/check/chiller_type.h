// A chiller's row of Table 5.4.5 read from the words a schedule writes its type in: 离心式,
// 水冷螺杆式冷水机组, 风冷螺杆式热泵机组, CENTRIFUGAL, SCREW; the type and the cooling may be in
// two columns, or only in the unit's name. Never guessed: a type that fits no row, or two, is
// said so.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace batch {

struct ChillerType {
    std::optional<int> index; // the row, in the dialog's list order (cop::TypeTexts)
    std::string problem;      // otherwise why not
};

// `type`: the type's text (a type column's, or the name's where the sheet has none); `cooling`:
// a cooling column's, where the sheet has one. The dialog's five texts and 0–4 stand as they are.
ChillerType ReadChillerType(std::string_view type, std::string_view cooling);

// What a type may be written as, for messages and --help.
inline constexpr char kAcceptedTypes[] =
    "可写 离心式，或 水冷/风冷 加 螺杆式、活塞式、涡旋式（如 水冷螺杆式），或 0~4";

} // namespace batch
