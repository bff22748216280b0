// A unit's calculation shown read-only, as the 计算书 writes it, for a check that has no dialog
// of its own (the chillers under GB 50189-2015): a line a text, the verdict in its colour, 复制
// to put it on the clipboard as the dialogs copy theirs. Laid out at run time: a row a line.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/dialog.h"

class CCalculationDlg : public CDialog {
public:
    // `text`: the block's lines, joined by "\n", the verdict last; `html`: the same block as HTML.
    CCalculationDlg(std::string title, std::string text, std::string html, COLORREF verdictColour, CWnd* owner);
    ~CCalculationDlg() override;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    void OnCtlColor(CDC* pDC, CWnd* pWnd) override;

private:
    struct Form;
    CCalculationDlg(std::unique_ptr<Form> form, CWnd* owner);

    std::unique_ptr<Form> m_form;
};

inline constexpr int kCalculationCopy = 1390;
