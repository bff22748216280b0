/*
 * Builds and runs a dialog with one row for each wanted key. MakeForm lays the rows out before the
 * base class is constructed, OnInitDialog fills the drop-downs and puts back earlier values, and
 * OnOK tests every field before Values has anything new to give. The rows are tied together by
 * their index: it picks the key, the control ids, and the limit and zone rows in the shared Form.
 */
#include "schedule_window/sheet_values_dlg.h"

#include <algorithm>
#include <deque>

#include "checks/cop2015_rule.h"
#include "frame/query_link.h"
#include "hesklor/tables/standard_table.h"
#include "platform/message_box.h"
#include "schedule/check/columns.h"

namespace {

constexpr int kIntro = 1100;
// Row 2, for example, has caption 1116, field 1117 and hint 1118. A hint on row 26 would be 1190,
// which is kQuery.
constexpr int kFirstCaption = 1110; // a row's caption, its field one on, its hint two on
constexpr int kRowIds = 3;
constexpr int kQuery = 1190;
constexpr int kWidth = 330;

// Both keys stand for the one limit field; OnOK decides between them by what was typed.
bool IsLimit(const std::string& key) {
    return key == "limit" || key == "cell";
}


} // namespace

// The template and the texts it points to, alive as long as the dialog.
struct CSheetValuesDlg::Form {
    // A deque, because adding at its end leaves the earlier strings where they are. In a vector,
    // growth could move them and leave the pointers Keep has handed out dangling.
    std::deque<std::string> texts;
    std::vector<ControlTemplate> controls;
    std::vector<std::string> keys;
    std::string title = kSheetValuesTitle;
    DialogTemplate dialog{};
    // -1 means no such row, which no row index equals.
    int limitRow = -1;
    int zoneRow = -1;

    const char* Keep(std::string text) { return texts.emplace_back(std::move(text)).c_str(); }
    int FieldId(std::size_t row) const { return kFirstCaption + static_cast<int>(row) * kRowIds + 1; }
};

CSheetValuesDlg::CSheetValuesDlg(const batch::Check& check, const std::string& sheetName,
                                 const std::vector<std::string>& keys,
                                 const std::vector<batch::Given>& previous, CWnd* owner)
    : CSheetValuesDlg(MakeForm(check, sheetName, keys), check, previous, owner) {}

// The base is initialised first, from form->dialog, and only then does m_form take the Form over.
// The Form itself stays at its place on the heap, so the pointers in its template still hold.
// m_check is a reference, so the check must outlive the dialog; the previous values are copied.
CSheetValuesDlg::CSheetValuesDlg(std::unique_ptr<Form> form, const batch::Check& check,
                                 const std::vector<batch::Given>& previous, CWnd* owner)
    : CDialog(form->dialog, owner), m_form(std::move(form)), m_check(check), m_previous(previous) {}

// Defined here, where Form is complete; unique_ptr cannot delete it from the header's forward
// declaration.
CSheetValuesDlg::~CSheetValuesDlg() = default;

std::unique_ptr<CSheetValuesDlg::Form> CSheetValuesDlg::MakeForm(const batch::Check& check,
                                                                 const std::string& sheetName,
                                                                 const std::vector<std::string>& keys) {
    using enum ControlKind;
    auto form = std::make_unique<CSheetValuesDlg::Form>();
    form->keys = keys;
    const std::string intro = sheetName.empty()
                                  ? std::string("设备表缺少下面的列。")
                                  : "工作表“" + sheetName + "”缺少下面的列。";
    form->controls.push_back({kIntro, Static, form->Keep(intro + "\n这里给出的值用于表中每一台设备："), 7, 7,
                              kWidth - 14, 18, kLeft});
    // y is the top of the next row. A plain row takes 20 and a limit row 30, for the hint beneath
    // it: one of each goes 30, 50, 80, which puts the buttons at 86 and makes the dialog 107 high.
    int y = 30;
    for (std::size_t row = 0; row < keys.size(); ++row) {
        const int caption = kFirstCaption + static_cast<int>(row) * kRowIds;
        const bool limit = IsLimit(keys[row]);
        form->controls.push_back({caption, Static, form->Keep(batch::GivenCaption(check, keys[row]) + "："), 7,
                                  y + 3, 100, 9, kRight, caption + 1});
        if (limit) {
            form->limitRow = static_cast<int>(row);
            form->controls.push_back({caption + 1, DropDownCombo, "", 110, y, 160, 120});
            form->controls.push_back({kQuery, PushButton, "查询", 274, y, 49, 14});
            form->controls.push_back({caption + 2, Static, form->Keep("填限值，或选、查询表中的单元格"), 110,
                                      y + 17, 160, 9, kLeft});
            y += 30;
        } else if (keys[row] == "zone") {
            // A zone picked from the table's, or typed as a short form.
            form->zoneRow = static_cast<int>(row);
            form->controls.push_back({caption + 1, DropDownCombo, "", 110, y, 160, 120});
            y += 20;
        } else {
            form->controls.push_back({caption + 1, Edit, "", 110, y, 60, 14});
            y += 20;
        }
    }
    y += 6;
    form->controls.push_back({IDOK, DefPushButton, "确定", kWidth - 114, y, 50, 14});
    form->controls.push_back({IDCANCEL, PushButton, "取消", kWidth - 57, y, 50, 14});
    form->dialog = DialogTemplate{0, form->title.c_str(), kWidth, y + 21, 0, form->controls};
    return form;
}

namespace {

// The standard's table a check's cells name; null for a check that has none (EHR).
const hesklor::StandardTable* LimitTableOf(const batch::Check& check) {
    return check.limitTable ? hesklor::FindStandardTable(check.limitTable) : nullptr;
}

} // namespace

bool CSheetValuesDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const hesklor::StandardTable* table = LimitTableOf(m_check);
    for (std::size_t row = 0; row < m_form->keys.size(); ++row) {
        CWnd* field = GetDlgItem(m_form->FieldId(row));
        // A check without a table still gets its drop-down, with an empty list, and a number can
        // be typed in it.
        if (static_cast<int>(row) == m_form->limitRow && table) {
            CComboBox cells;
            cells.Attach(field->GetSafeHandle());
            for (const hesklor::TableCell* cell : hesklor::ValueCells(*table))
                cells.AddString(hesklor::CellName(*table, *cell));
            field->SetWindowText({}); // nothing chosen yet
        }
        if (static_cast<int>(row) == m_form->zoneRow) {
            CComboBox zones;
            zones.Attach(field->GetSafeHandle());
            for (const cop2015::Zone zone : cop2015::Zones()) zones.AddString(cop2015::ZoneName(zone));
            field->SetWindowText({});
        }
        // Runs after the lists are filled, since the blanking above would wipe the value. Matched
        // by SameColumn and not by equal keys, because OnOK may have stored a limit under the
        // other of its two keys. If several match, the last one stays.
        for (const batch::Given& given : m_previous) {
            if (batch::SameColumn(m_check, given.key, m_form->keys[row])) field->SetWindowText(given.value);
        }
    }
    if (!m_form->keys.empty()) GetDlgItem(m_form->FieldId(0))->SetFocus();
    return false; // the focus is set
}

bool CSheetValuesDlg::OnCommand(int id) {
    if (id == kQuery) {
        OnQuery();
        return true;
    }
    return CDialog::OnCommand(id);
}

void CSheetValuesDlg::OnQuery() {
    // The row test also guards the cast below, which would turn -1 into a huge index.
    if (!m_check.limitTable || m_form->limitRow < 0) return;
    const std::optional<ChosenTableCell> chosen = QueryStandardTableCell(m_check.limitTable);
    if (!chosen) return;
    // The field takes the name of the cell chosen, which the 计算书 cites; its value where the
    // viewer could not say which cell it was.
    GetDlgItem(m_form->FieldId(static_cast<std::size_t>(m_form->limitRow)))
        ->SetWindowText(chosen->name.empty() ? chosen->text : chosen->name);
}

void CSheetValuesDlg::OnOK() {
    std::vector<batch::Given> values;
    const hesklor::StandardTable* table = LimitTableOf(m_check);
    for (std::size_t row = 0; row < m_form->keys.size(); ++row) {
        CWnd* field = GetDlgItem(m_form->FieldId(row));
        const std::string text(batch::Trimmed(field->GetWindowText()));
        // A copy, since the limit's key may change: text that names a cell of the table goes under
        // "cell", anything else under "limit", as it does when there is no table.
        std::string key = m_form->keys[row];
        // The limit's field takes a number or a cell's name.
        if (IsLimit(key)) key = table && hesklor::FindValueCell(*table, text) ? "cell" : "limit";
        const batch::Given given{key, text};
        // The first bad value stops the loop with the focus on its field. CDialog::OnOK is not
        // reached, so the dialog stays open and m_values is as it was.
        if (const std::optional<std::string> problem = batch::GivenValueProblem(m_check, given)) {
            AfxMessageBox(batch::GivenCaption(m_check, m_form->keys[row]) + "：" + *problem);
            field->SetFocus();
            return;
        }
        values.push_back(given);
    }
    // Replaced in one go, once every row has passed.
    m_values = std::move(values);
    CDialog::OnOK();
}
