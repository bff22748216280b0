#include "schedule_window/unit_dialog.h"

#include <memory>
#include <string_view>
#include <vector>

#include "checks/cop_dlg.h"
#include "checks/cop_rule.h"
#include "checks/ehr_dlg.h"
#include "checks/pcl_dlg.h"
#include "checks/wst_eer_dlg.h"
#include "frame/number.h"
#include "hesklor/tables/standard_table.h"
#include "res/resource.h"

namespace {

enum class Field { Edit, Type, Flag };

struct DialogField {
    const char* key;
    int id;
    Field kind;
};

// Each check's dialog, and the controls its columns go to.
struct UnitDialog {
    const char* keyword;
    std::unique_ptr<CCheckDlg> (*make)(CWnd* owner);
    std::vector<DialogField> fields;
};

template <class TDialog> std::unique_ptr<CCheckDlg> Make(CWnd* owner) {
    return std::make_unique<TDialog>(owner);
}

const std::vector<UnitDialog>& Dialogs() {
    static const std::vector<UnitDialog> kDialogs = {
        {"cop",
         &Make<CCopDlg>,
         {{"type", IDC_COP_TYPE, Field::Type},
          {"capacity", IDC_COP_CAPACITY, Field::Edit},
          {"cop", IDC_COP_VALUE, Field::Edit}}},
        {"ehr",
         &Make<CEhrDlg>,
         {{"shaft_power", IDC_EHR_SHAFT_POWER, Field::Edit},
          {"heat_load", IDC_EHR_HEAT_LOAD, Field::Edit},
          {"efficiency", IDC_EHR_EFFICIENCY, Field::Edit},
          {"delta_t", IDC_EHR_DELTA_T, Field::Edit},
          {"length", IDC_EHR_LENGTH, Field::Edit}}},
        {"fan",
         &Make<CPclDlg>,
         {{"pressure", IDC_PCL_PRESSURE, Field::Edit},
          {"efficiency", IDC_PCL_EFFICIENCY, Field::Edit},
          {"preheat_coil", IDC_PCL_PREHEAT_COIL, Field::Flag},
          {"wet_film", IDC_PCL_WET_FILM, Field::Flag}}},
        {"water",
         &Make<CWstEERDlg>,
         {{"head", IDC_WST_HEAD, Field::Edit},
          {"delta_t", IDC_WST_DELTA_T, Field::Edit},
          {"efficiency", IDC_WST_EFFICIENCY, Field::Edit}}},
    };
    return kDialogs;
}

const UnitDialog* DialogFor(const batch::Check& check) {
    for (const UnitDialog& dialog : Dialogs()) {
        if (std::string_view(dialog.keyword) == check.keyword) return &dialog;
    }
    return nullptr;
}

// The type as the drop-down lists it: its number or its text; nothing for any other text.
std::optional<int> TypeIndex(std::string_view text) {
    const auto texts = cop::TypeTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (text == std::to_string(i) || text == texts[i]) return static_cast<int>(i);
    }
    return std::nullopt;
}

// The unit's limit as a number: given in its own column, or its table cell's value. Nothing
// where it has no usable one; the dialog then asks for a limit as it always does.
std::optional<CString> LimitOf(const UnitTable& table, std::size_t unit, const char* tableTitle) {
    std::string text(table.Input(unit, "limit"));
    if (text.empty()) {
        const std::string_view name = table.Input(unit, "cell");
        const hesklor::StandardTable* standard = hesklor::FindStandardTable(tableTitle);
        const hesklor::TableCell* cell = standard ? hesklor::FindValueCell(*standard, name) : nullptr;
        if (cell) text = cell->text;
    }
    const std::optional<double> value = ReadWholeNumber(text);
    if (!value || *value < 0) return std::nullopt;
    return text;
}

} // namespace

CheckInputs UnitInputs(const UnitTable& table, std::size_t unit) {
    CheckInputs inputs;
    const UnitDialog* dialog = DialogFor(table.Check());
    if (!dialog) return inputs;
    const bool judged = table.Status(unit) != batch::Outcome::Status::Invalid;
    const batch::ReadChoices& choices = table.Choices(unit);
    for (const DialogField& field : dialog->fields) {
        const std::string text(table.Input(unit, field.key));
        switch (field.kind) {
        case Field::Edit:
            inputs.fields.emplace_back(field.id, text);
            break;
        case Field::Type:
            // As the list read it: the words "离心式" are the row they name.
            if (judged) inputs.selections.emplace_back(field.id, choices.type);
            else if (const std::optional<int> index = TypeIndex(text)) inputs.selections.emplace_back(field.id, *index);
            break;
        case Field::Flag: {
            const bool ticked = std::string_view(field.key) == "preheat_coil" ? choices.preheatCoil : choices.wetFilm;
            inputs.checks.emplace_back(field.id, ticked ? 1 : 0);
            break;
        }
        }
    }
    // A limit the schedule gives (or names in the standard's table), as if picked in the viewer.
    if (const char* limitTable = table.Check().limitTable; limitTable && judged) {
        inputs.limit = LimitOf(table, unit, limitTable);
        if (inputs.limit) inputs.limitSource = std::string(table.LimitSource(unit));
    }
    // A unit the list calls 输入无效 gives no verdict here either: its reason, its field.
    if (!judged) {
        inputs.compute = false;
        inputs.refusal = InvalidText(table.Reason(unit), table.ProblemColumn(unit));
        for (const DialogField& field : dialog->fields) {
            if (field.kind != Field::Flag && table.ProblemKey(unit) == field.key) inputs.refusalField = field.id;
        }
    }
    return inputs;
}

void OpenUnitDialog(const UnitTable& table, std::size_t unit, CWnd* owner) {
    const UnitDialog* dialog = DialogFor(table.Check());
    if (!dialog) return;
    const std::unique_ptr<CCheckDlg> check = dialog->make(owner);
    check->SetInputs(UnitInputs(table, unit));
    check->DoModal();
}
