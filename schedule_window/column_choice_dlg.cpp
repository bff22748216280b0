/*
 * Asks which column holds each input of a check, and in which unit, and hands the answer back as a
 * ColumnChoice. RunColumnChoice makes a dialog from a Start on each pass; MakeForm lays out its
 * rows, OnInitDialog fills the lists, ShowUnits refills a row's units when its column changes, and
 * OnOK reads the selections. One row index runs through the check's inputs, the control ids and
 * Form::units, while Form::columns leads from a list item back to its caption. The rows are fixed
 * once the template is made, so picking another check ends the dialog and the loop makes a new
 * one.
 */
#include "schedule_window/column_choice_dlg.h"

#include <algorithm>
#include <deque>

#include "platform/message_box.h"
#include "schedule/check/checks.h"
#include "schedule/check/columns.h"
#include "schedule/check/vocabulary.h"
#include "schedule/text/escape.h"

namespace {

constexpr int kIntro = 1200;
constexpr int kCheckCaption = 1201;
constexpr int kInputHeading = 1203;
constexpr int kColumnHeading = 1204;
constexpr int kUnitHeading = 1205;
constexpr int kCheckList = CColumnChoiceDlg::kCheckList;
constexpr int kFirstRow = CColumnChoiceDlg::kFirstRow;
constexpr int kRowIds = CColumnChoiceDlg::kRowIds;
constexpr int kForget = CColumnChoiceDlg::kForget;
constexpr int kWidth = 372;
constexpr int kRowHeight = 17;

// The list's first item: the input is in no column.
constexpr char kNoColumn[] = "（无）";

// With kFirstRow 1210 and three ids a row, row 2 has its caption at 1216, its columns at 1217 and
// its units at 1218. Row 25 ends at 1287; a row 26 would reach 1290, which is kForget, so 26 rows
// are the most these ids can hold.
int CaptionId(std::size_t row) {
    return kFirstRow + static_cast<int>(row) * kRowIds;
}

// An input as its row names it: its term and the standard's unit, "额定制冷量(kW)".
std::string InputLabel(const batch::Check& check, const batch::CheckInput& input) {
    const batch::Term* term = batch::TermOf(check, input.key);
    std::string label = term ? term->name : input.key;
    const char* unit = term ? batch::StandardUnitName(term->quantity) : "";
    if (*unit) label += std::string("(") + unit + ")";
    // OnOK cuts this colon off again by its length when it names two inputs in a message, so the
    // label has to end with exactly this text.
    return label + "：";
}

// Whether an input's values have units to choose from (a name, a type, a flag have none).
bool HasUnits(const batch::Term& term) {
    return std::count_if(batch::Units().begin(), batch::Units().end(),
                         [&](const batch::Measure& unit) { return unit.quantity == term.quantity; }) > 0;
}

} // namespace

// The template and the texts it points to, alive as long as the dialog; the captions listed.
struct CColumnChoiceDlg::Form {
    // A deque, because adding at its end leaves the earlier strings where they are. A vector would
    // move them as it grows, and pointers Keep has already given to the controls could dangle.
    std::deque<std::string> texts;
    std::vector<ControlTemplate> controls;
    std::string title = kColumnChoiceTitle;
    DialogTemplate dialog{};
    std::size_t rows = 0;
    // Item n of a column list is columns[n - 1]. With captions in columns 0, 1 and 3 and a blank
    // one in 2, item 3 leads to column 3.
    std::vector<std::size_t> columns;                     // the column of each item after （无）
    std::vector<std::vector<const batch::Measure*>> units; // each row's unit list, where chosen

    const char* Keep(std::string text) { return texts.emplace_back(std::move(text)).c_str(); }
};

std::unique_ptr<CColumnChoiceDlg::Form> CColumnChoiceDlg::MakeForm(const Start& start) {
    using enum ControlKind;
    auto form = std::make_unique<CColumnChoiceDlg::Form>();
    form->rows = start.check->inputs.size();
    form->units.resize(form->rows);
    std::string where = start.sheetName.empty() ? std::string("设备表") : "工作表“" + start.sheetName + "”";
    if (start.headerLine > 0) where += "的表头在第 " + std::to_string(start.headerLine) + " 行";
    form->controls.push_back({kIntro, Static,
                              form->Keep(where + "。为每一项选定它所在的列，没有这一列时选“（无）”；\n"
                                                 "列名里没有单位的，选定单位。记住后，同样表头的设备表都这样读。"),
                              7, 7, kWidth - 14, 18, kLeft});
    form->controls.push_back({kCheckCaption, Static, "检查(&C)：", 7, 33, 52, 9, kLeft, kCheckList});
    form->controls.push_back({kCheckList, DropDownList, "", 60, 31, 220, 100});
    const int headings = 52;
    form->controls.push_back({kInputHeading, Static, "输入", 7, headings, 100, 9, kLeft});
    form->controls.push_back({kColumnHeading, Static, "所在列", 112, headings, 100, 9, kLeft});
    form->controls.push_back({kUnitHeading, Static, "单位", 292, headings, 60, 9, kLeft});
    int y = headings + 12;
    for (std::size_t row = 0; row < form->rows; ++row) {
        const int caption = CaptionId(row);
        const batch::CheckInput& input = start.check->inputs[row];
        form->controls.push_back({caption, Static, form->Keep(InputLabel(*start.check, input)), 7, y + 2, 103, 9, kLeft,
                                  caption + 1});
        form->controls.push_back({caption + 1, DropDownList, "", 112, y, 176, 160});
        form->controls.push_back({caption + 2, DropDownList, "", 292, y, 73, 120});
        y += kRowHeight;
    }
    y += 8;
    form->controls.push_back({kForget, PushButton, "忘记(&F)", 7, y, 60, 14});
    form->controls.push_back({IDOK, DefPushButton, "确定", kWidth - 114, y, 50, 14});
    form->controls.push_back({IDCANCEL, PushButton, "取消", kWidth - 57, y, 50, 14});
    // Made last, when the controls are complete and y is known: the height is the buttons' top,
    // their 14 and a margin of 7. Four rows put the buttons at 52 + 12 + 4 * 17 + 8 = 140 and make
    // the dialog 161 high.
    form->dialog = DialogTemplate{0, form->title.c_str(), kWidth, y + 21, 0, form->controls};
    return form;
}

CColumnChoiceDlg::CColumnChoiceDlg(const Start& start, CWnd* owner)
    : CColumnChoiceDlg(MakeForm(start), start, owner) {}

// The base is built before the members, so it reads form->dialog while form still owns it. Moving
// the pointer into m_form afterwards leaves the Form at its address, and what the template points
// to stays valid.
CColumnChoiceDlg::CColumnChoiceDlg(std::unique_ptr<Form> form, const Start& start, CWnd* owner)
    : CDialog(form->dialog, owner), m_form(std::move(form)), m_start(start) {}

// Defined here, where Form is complete; the header only declares it, and unique_ptr needs the full
// type to delete it.
CColumnChoiceDlg::~CColumnChoiceDlg() = default;

bool CColumnChoiceDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CComboBox checks;
    checks.Attach(GetDlgItem(kCheckList)->GetSafeHandle());
    // Added in the order of batch::Checks, since OnSelectionChange finds the check again by the
    // item's index. The shown check is recognised by its address, so m_start.check has to point
    // into this same list.
    for (const batch::Check& check : batch::Checks(m_start.standard)) {
        const int item = checks.AddString(std::string(check.keyword) + "  " + check.title);
        if (&check == m_start.check) checks.SetCurSel(item);
    }
    GetDlgItem(kForget)->EnableWindow(m_start.remembered);

    // The captions, each once as the output names it; a caption written twice by its column too.
    std::vector<std::string> names;
    for (std::size_t column = 0; column < m_start.captions.size(); ++column) {
        // A blank caption cannot be picked. Skipping it here keeps columns and names in step with
        // each other, though not with captions.
        if (batch::NormalizedHeader(m_start.captions[column].text).empty()) continue;
        m_form->columns.push_back(column);
        names.push_back(batch::OneLine(batch::Trimmed(m_start.captions[column].text)));
    }
    const batch::Check& check = *m_start.check;
    for (std::size_t row = 0; row < m_form->rows; ++row) {
        const batch::CheckInput& input = check.inputs[row];
        CComboBox list;
        list.Attach(GetDlgItem(CaptionId(row) + 1)->GetSafeHandle());
        list.AddString(kNoColumn);
        const auto map = std::find_if(m_start.maps.begin(), m_start.maps.end(),
                                      [&](const batch::HeaderMap& each) { return each.key == input.key; });
        const std::string mapped = map == m_start.maps.end() ? std::string() : batch::NormalizedHeader(map->header);
        int picked = 0;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const batch::ColumnCaption& caption = m_start.captions[m_form->columns[i]];
            // Two captions "功率" in columns 2 and 5 are listed as "功率（第 3 列）" and "功率（第 6 列）",
            // counted from 1.
            const bool twice = std::count(names.begin(), names.end(), names[i]) > 1;
            const int item =
                list.AddString(twice ? names[i] + "（第 " + std::to_string(m_form->columns[i] + 1) + " 列）" : names[i]);
            const std::optional<std::size_t> lettered = map == m_start.maps.end() ? std::nullopt
                                                                                  : batch::ColumnByLetters(map->header);
            // Item 0 is （无）, so picked == 0 means nothing matched yet and the first match wins. A
            // header that reads as column letters is compared by position alone, others by the
            // caption's normalised text or name.
            if (picked == 0 && !mapped.empty() &&
                (lettered ? *lettered == m_form->columns[i]
                          : mapped == batch::NormalizedHeader(caption.text) ||
                                mapped == batch::NormalizedHeader(caption.name)))
                picked = item;
        }
        list.SetCurSel(picked);
        // Needs the column selected just above, which ShowUnits reads back from the list. map is
        // dereferenced only where picked > 0, and that takes a non-empty mapped, hence a map that
        // was found.
        ShowUnits(row, picked > 0 ? map->unit : std::string());
    }
    checks.SetFocus();
    return false; // the focus is set
}

// Hides the list where the input's quantity has no units, disables it where no column is picked or
// the caption has its own unit, and otherwise offers the quantity's units. Only the last case
// fills m_form->units[row], item for item, and OnOK relies on that to tell a chosen unit from a
// shown one.
void CColumnChoiceDlg::ShowUnits(std::size_t row, const std::string& unit) {
    const batch::Check& check = *m_start.check;
    const batch::Term* term = batch::TermOf(check, check.inputs[row].key);
    CWnd* field = GetDlgItem(CaptionId(row) + 2);
    CComboBox units;
    units.Attach(field->GetSafeHandle());
    units.ResetContent();
    // Cleared before the early returns, or the units offered for the column picked earlier would
    // still be there for OnOK to store.
    m_form->units[row].clear();
    if (!term || !HasUnits(*term)) {
        field->ShowWindow(SW_HIDE);
        return;
    }
    field->ShowWindow(SW_SHOW);
    CComboBox list;
    list.Attach(GetDlgItem(CaptionId(row) + 1)->GetSafeHandle());
    const int item = list.GetCurSel();
    if (item <= 0) { // in no column: no unit
        field->EnableWindow(false);
        return;
    }
    const batch::ColumnCaption& caption = m_start.captions[m_form->columns[static_cast<std::size_t>(item - 1)]];
    if (!caption.unit.empty()) {
        // The caption says its unit: shown, not chosen.
        const std::optional<batch::Measure> own = batch::FindUnit(term->quantity, caption.unit);
        units.AddString(own ? own->name : caption.unit);
        units.SetCurSel(0);
        field->EnableWindow(false);
        return;
    }
    // An empty unit picks the standard one. A given unit is looked up first and compared by the
    // name found; if it is not one of this quantity's, the first unit listed stays picked.
    int picked = 0;
    for (const batch::Measure& each : batch::Units()) {
        if (each.quantity != term->quantity) continue;
        const int added = units.AddString(each.name);
        m_form->units[row].push_back(&each);
        if (!unit.empty() && batch::FindUnit(term->quantity, unit) &&
            batch::FindUnit(term->quantity, unit)->name == std::string_view(each.name))
            picked = added;
        else if (unit.empty() && each.IsStandard())
            picked = added;
    }
    units.SetCurSel(picked);
    field->EnableWindow(true);
}

void CColumnChoiceDlg::OnSelectionChange(int id) {
    if (id == kCheckList) {
        CComboBox checks;
        checks.Attach(GetDlgItem(kCheckList)->GetSafeHandle());
        const int item = checks.GetCurSel();
        const batch::Check* picked = item >= 0 ? &batch::Checks(m_start.standard)[static_cast<std::size_t>(item)] : nullptr;
        if (!picked || picked == m_start.check) return;
        // Its own rows: the dialog is made again for them.
        m_otherCheck = picked;
        EndDialog(kOtherCheck);
        return;
    }
    // Only column lists leave remainder 1: id 1217 is 7 past kFirstRow, 7 % 3 is 1, and 7 / 3
    // gives row 2. The empty unit starts the new column at the standard one instead of carrying
    // over the last column's.
    if (id >= kFirstRow && id < kFirstRow + static_cast<int>(m_form->rows) * kRowIds && (id - kFirstRow) % kRowIds == 1)
        ShowUnits(static_cast<std::size_t>((id - kFirstRow) / kRowIds), {});
}

bool CColumnChoiceDlg::OnCommand(int id) {
    if (id == kForget) {
        EndDialog(kForgotten);
        return true;
    }
    return CDialog::OnCommand(id);
}

// Collects the choice in a local and moves it to m_choice after the last row, so a column given to
// two inputs returns early with the dialog still open and m_choice untouched.
void CColumnChoiceDlg::OnOK() {
    const batch::Check& check = *m_start.check;
    batch::ColumnChoice choice;
    choice.header = batch::HeaderKey(m_start.captions);
    choice.check = check.keyword;
    // For each caption's column, the row that has taken it, or -1 while it is free.
    std::vector<int> takenBy(m_start.captions.size(), -1);
    for (std::size_t row = 0; row < check.inputs.size() && row < m_form->rows; ++row) {
        const batch::CheckInput& input = check.inputs[row];
        CComboBox list;
        list.Attach(GetDlgItem(CaptionId(row) + 1)->GetSafeHandle());
        const int item = list.GetCurSel();
        if (item <= 0) {
            // An input in no column is recorded too, with an empty header. Given back in
            // Start::maps, it matches no caption and its row opens at （无）.
            choice.maps.push_back({input.key, {}, {}});
            continue;
        }
        const std::size_t column = m_form->columns[static_cast<std::size_t>(item - 1)];
        // One column is one input.
        if (takenBy[column] >= 0) {
            const auto name = [&](std::size_t each) {
                std::string text = InputLabel(check, check.inputs[each]);
                return text.substr(0, text.size() - std::string_view("：").size());
            };
            AfxMessageBox("“" + batch::OneLine(batch::Trimmed(m_start.captions[column].text)) + "”选给了" +
                          name(static_cast<std::size_t>(takenBy[column])) + "和" + name(row) + "，一列只能是一项");
            list.SetFocus();
            return;
        }
        takenBy[column] = static_cast<int>(row);
        // A caption the header writes twice is kept by its column's letters, which its header
        // (the choice's key) fixes.
        const std::string key = batch::NormalizedHeader(m_start.captions[column].text);
        const bool repeated = std::count_if(m_start.captions.begin(), m_start.captions.end(), [&](const auto& each) {
                                  return batch::NormalizedHeader(each.text) == key;
                              }) > 1;
        batch::HeaderMap map{input.key, repeated ? batch::LetteredHeader(column) : m_start.captions[column].text,
                             {}};
        CComboBox units;
        units.Attach(GetDlgItem(CaptionId(row) + 2)->GetSafeHandle());
        const int unit = units.GetCurSel();
        // A caption's own unit is shown as item 0 while units[row] is empty, so the size test
        // leaves map.unit empty there, as it does for a hidden list or one without a selection.
        if (unit >= 0 && static_cast<std::size_t>(unit) < m_form->units[row].size())
            map.unit = m_form->units[row][static_cast<std::size_t>(unit)]->name;
        choice.maps.push_back(std::move(map));
    }
    m_choice = std::move(choice);
    CDialog::OnOK();
}

ColumnChoiceAnswer RunColumnChoice(const CColumnChoiceDlg::Start& first, CWnd* owner) {
    ColumnChoiceAnswer answer;
    // A copy to change from pass to pass; first stays as given, to be compared with and returned
    // to.
    CColumnChoiceDlg::Start start = first;
    for (;;) {
        CColumnChoiceDlg dialog(start, owner);
        const int ended = dialog.DoModal();
        if (ended == CColumnChoiceDlg::kChosen) {
            answer.kind = ColumnChoiceAnswer::Kind::Chosen;
            answer.choice = dialog.Choice();
        } else if (ended == CColumnChoiceDlg::kForgotten) {
            answer.kind = ColumnChoiceAnswer::Kind::Forgotten;
        }
        // A pass that ended for another check has not touched answer, so cancelling a later one
        // still returns Cancelled.
        if (ended != CColumnChoiceDlg::kOtherCheck || !dialog.OtherCheck()) return answer;
        // Back to the check it started with: as it started.
        if (dialog.OtherCheck() == first.check) {
            // Restores the original maps with their units, which fitting the header anew would not
            // bring back.
            start = first;
            continue;
        }
        start.check = dialog.OtherCheck();
        // The old maps are keyed by the previous check's inputs. The new ones come from fitting
        // the captions to the picked check and carry no unit, so ShowUnits starts at the standard
        // one.
        start.maps.clear();
        for (const auto& [key, header] : batch::FitOf(*start.check, start.captions, {}).columns)
            start.maps.push_back({key, header, {}});
    }
}
