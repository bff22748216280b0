// 指定列: the check a sheet is for and, for each input the check reads, the column that holds it,
// chosen by hand where the header does not say (or says it wrongly), with a unit for a column
// whose caption writes none. The window remembers the choice for the header, so that the next
// schedule drawn from the same template is read so at once. Laid out at run time: a row an
// input, as many as the check with the most has; a check with fewer hides the rest.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "schedule/check/column_choice.h"

class CColumnChoiceDlg : public CDialog {
public:
    // DoModal's answers besides IDCANCEL: a choice made, the one remembered forgotten, or
    // another check picked (the dialog is made again for its inputs).
    static constexpr int kChosen = IDOK;
    static constexpr int kForgotten = 3;
    static constexpr int kOtherCheck = 4;

    // Its controls: the list of checks; a row an input of the check, its caption, the list of
    // the sheet's columns one on, the list of units two on; 忘记.
    static constexpr int kCheckList = 1202;
    static constexpr int kFirstRow = 1210;
    static constexpr int kRowIds = 3;
    static constexpr int kForget = 1290;
    static constexpr int ColumnList(std::size_t row) { return kFirstRow + static_cast<int>(row) * kRowIds + 1; }
    static constexpr int UnitList(std::size_t row) { return ColumnList(row) + 1; }

    struct Start {
        std::string sheetName; // "" for a CSV file
        int headerLine = 0;    // 0: not known
        std::vector<batch::ColumnCaption> captions;
        const batch::Check* check = nullptr; // shown
        // Each input's column as the header was read (or as remembered), by caption.
        std::vector<batch::HeaderMap> maps;
        bool remembered = false; // a choice is kept for this header: 忘记 can forget it
        batch::Standard standard = batch::Standard::Gb2005; // whose checks are offered
    };
    CColumnChoiceDlg(const Start& start, CWnd* owner);
    ~CColumnChoiceDlg() override;

    // After kChosen: the check and every input's column, for the header's captions. After
    // kOtherCheck: the check picked.
    const batch::ColumnChoice& Choice() const { return m_choice; }
    const batch::Check* OtherCheck() const { return m_otherCheck; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id) override;
    void OnSelectionChange(int id) override;

private:
    struct Form;
    static std::unique_ptr<Form> MakeForm(const Start& start);
    CColumnChoiceDlg(std::unique_ptr<Form> form, const Start& start, CWnd* owner);

    // A row's unit list, for the column picked in its caption list.
    void ShowUnits(std::size_t row, const std::string& unit);

    std::unique_ptr<Form> m_form;
    Start m_start;
    batch::ColumnChoice m_choice;
    const batch::Check* m_otherCheck = nullptr;
};

// What 指定列 ended with: nothing (cancelled), a choice to remember, or the remembered one to
// forget.
struct ColumnChoiceAnswer {
    enum class Kind { Cancelled, Chosen, Forgotten } kind = Kind::Cancelled;
    batch::ColumnChoice choice;
};
// Runs the dialog for a sheet, made again for another check's inputs where one is picked: each
// input starting in the column the header answers to it for that check.
ColumnChoiceAnswer RunColumnChoice(const CColumnChoiceDlg::Start& start, CWnd* owner);

inline constexpr char kColumnChoiceTitle[] = "指定列";
