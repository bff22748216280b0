/*
 * Turns a checked schedule into the cells of the sheet list: SheetText gives a cell's words and
 * SheetColour its colour, and both decide by whether the sheet has units. With units the count
 * columns fill in; without them they stay blank, and CheckText usually says why in the 校核 column.
 * Nothing of the schedule is kept here, so each call reads it as it then stands.
 */
#include "schedule_window/sheet_table.h"

#include "frame/check_dialog.h"
#include "schedule/check/columns.h"
#include "schedule/check/recognition.h"
#include "schedule/write/book.h"
#include "schedule_window/texts.h"

namespace {

using Status = batch::Outcome::Status;

std::string Count(std::size_t count) {
    return std::to_string(count);
}

// The values given for a sheet, as its row names them: "供回水温差(℃) 5".
std::string GivenText(const CheckedSheet& sheet) {
    // Needs sheet.check set, since the captions come from it; CheckText tests that first.
    std::string text;
    for (const batch::Given& given : sheet.given)
        text += (text.empty() ? "" : "，") + batch::GivenCaption(*sheet.check, given.key) + " " + given.value;
    return text;
}

// What the 校核 column says of a sheet.
std::string CheckText(const CheckedSheet& sheet) {
    // Read by the columns chosen for its header: said so.
    const std::string title = sheet.check ? std::string(sheet.check->title) +
                                                (sheet.sheet.recognition.chosen ? "（指定列）" : "")
                                          : std::string();
    if (sheet.check && !sheet.given.empty()) return title + "（" + GivenText(sheet) + "）";
    if (sheet.check) return title;
    // From here on no check was matched, and the first reason that applies is the one shown:
    // hidden, then unreadable, then wanting values, then not recognised.
    if (sheet.sheet.hidden) return batch::kNotCheckedHidden;
    if (sheet.unreadable) {
        // The reason is cut where batch::kMapHint begins and the window's own advice put in its
        // place; a reason without the hint is shown whole.
        const std::size_t hint = sheet.why.find(batch::kMapHint);
        return hint == std::string::npos ? sheet.why : sheet.why.substr(0, hint) + "，请用“指定列”选定";
    }
    if (sheet.wanting) {
        std::string names;
        for (const std::string& key : sheet.wanted)
            names += (names.empty() ? "" : "、") + batch::GivenCaption(*sheet.wanting, key);
        return kWantsValues + names;
    }
    return std::string(batch::kNotRecognised) + "（" + sheet.why + "）";
}

} // namespace

const std::vector<CListCtrl::Column>& SheetColumns() {
    // The order must follow SheetColumn, because SheetText and SheetColour take a column's index
    // as that enum's value.
    static const std::vector<CListCtrl::Column> kColumns = {
        {"工作表", 16}, {"校核", 60}, {"设备数", 7, true}, {"符合", 6, true}, {"不符合", 7, true}, {"输入无效", 8, true},
    };
    return kColumns;
}

CString SheetText(const CheckedSchedule& schedule, std::size_t row, std::size_t column) {
    if (row >= schedule.sheets.size()) return {};
    const CheckedSheet& sheet = schedule.sheets[row];
    switch (column) {
    case kSheetName:
        // A sheet without a name goes by the schedule's file name.
        return sheet.sheet.name.empty() ? sys::FileName(schedule.path) : sheet.sheet.name;
    case kSheetCheck:
        return CheckText(sheet);
    default:
        break;
    }
    // Without units the counts are blank, not 0, which would read as a sheet checked and found
    // empty.
    if (!sheet.units) return {};
    switch (column) {
    case kSheetUnits:
        return Count(sheet.units->Count());
    case kSheetComply:
        return Count(sheet.units->counts[static_cast<std::size_t>(Status::Complies)]);
    case kSheetFail:
        return Count(sheet.units->counts[static_cast<std::size_t>(Status::NonCompliant)]);
    case kSheetInvalid:
        return Count(sheet.units->counts[static_cast<std::size_t>(Status::Invalid)]);
    default:
        return {};
    }
}

std::optional<COLORREF> SheetColour(const CheckedSheet& sheet, std::size_t column) {
    if (column == kSheetCheck && !sheet.units) return InvalidColour();
    if (!sheet.units) return std::nullopt;
    // A count of 0 keeps the default colour.
    if (column == kSheetFail && sheet.units->counts[static_cast<std::size_t>(Status::NonCompliant)] > 0)
        return kColourNonCompliant;
    if (column == kSheetInvalid && sheet.units->counts[static_cast<std::size_t>(Status::Invalid)] > 0)
        return InvalidColour();
    return std::nullopt;
}
