// 补充统一取值: one value for each column a sheet lacks that a single value gives for the whole
// sheet (ΔT, ΣL, the limit or its cell of the standard's table), as --set gives it to
// zembrook-check. The dialog is laid out at run time: a row a column.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "schedule/check/checks.h"

class CSheetValuesDlg : public CDialog {
public:
    // `keys`: the columns wanted; `previous`: the values given before, shown to change.
    CSheetValuesDlg(const batch::Check& check, const std::string& sheetName,
                    const std::vector<std::string>& keys, const std::vector<batch::Given>& previous,
                    CWnd* owner);
    ~CSheetValuesDlg() override;

    // After OK: a value a column, each one the check can read.
    const std::vector<batch::Given>& Values() const { return m_values; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id) override;

private:
    struct Form;
    static std::unique_ptr<Form> MakeForm(const batch::Check& check, const std::string& sheetName,
                                          const std::vector<std::string>& keys);
    CSheetValuesDlg(std::unique_ptr<Form> form, const batch::Check& check,
                    const std::vector<batch::Given>& previous, CWnd* owner);
    void OnQuery();

    std::unique_ptr<Form> m_form;
    const batch::Check& m_check;
    std::vector<batch::Given> m_previous;
    std::vector<batch::Given> m_values;
};

inline constexpr char kSheetValuesTitle[] = "补充统一取值";
