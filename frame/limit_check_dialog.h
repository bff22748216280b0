// A check dialog whose limit the user picks from a table of the standard.
#pragma once

#include <string>

#include "frame/check_dialog.h"

// Where a dialog's limit comes from and where it is shown.
struct LimitQuery {
    int nQueryButtonId;
    const char* tableTitle;
    int nLabelId;
    const char* labelPrefix; // the label reads prefix + the chosen text
};

class CLimitCheckDlg : public CCheckDlg {
public:
    CLimitCheckDlg(const DialogTemplate& dialogTemplate, int nVerdictLabelId, const LimitQuery& query,
                   CWnd* pParentWnd);

protected:
    // No limit chosen yet.
    void OnInitCheck() override;
    bool OnCommand(int id) override;
    // The query button: show the table, then label and m_dLimit from the chosen text.
    void OnQuery();
    // False (after the not-chosen message) until a limit of 0 or more was picked.
    bool CheckLimitChosen() const;
    // The limit given with the inputs, as if picked: the label, m_dLimit and its source.
    void OnSetInputs(const CheckInputs& inputs) override;

    // -1.0 until a value is picked; a negative pick also means none is usable.
    double m_dLimit = -1.0;
    // The cell (or cells) of the table that hold the value picked, for the calculation.
    std::string m_limitSource;

private:
    const LimitQuery& m_query;
};
