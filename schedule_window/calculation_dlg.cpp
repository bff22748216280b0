/*
 * Shows a block of text line by line in a dialog sized from the text itself. The public
 * constructor turns the text into a heap-held Form of control templates, then delegates to the
 * private one, which passes the templates to CDialog and keeps the Form. The handlers read that
 * Form afterwards, for copying and for the verdict's colour.
 */
#include "schedule_window/calculation_dlg.h"

#include <algorithm>

#include "frame/messages.h"
#include "platform/clipboard.h"
#include "platform/message_box.h"
#include "schedule/text/escape.h"

namespace {

// Line i gets the id 1300 + i, and kCalculationCopy is 1390, so a text of up to 90 lines keeps its
// ids clear of the button's.
constexpr int kFirstLine = 1300;
constexpr int kLineHeight = 10;
constexpr int kMargin = 7;
constexpr int kNarrowest = 220;
constexpr int kWidest = 460;
constexpr int kColumnUnits = 4; // a column of text (half an ideograph), in dialog units

// Never returns an empty list: an empty text gives one empty line. A closing "\n" adds an empty
// last line, which would then be taken for the verdict.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

} // namespace

struct CCalculationDlg::Form {
    // Keep hands out bare pointers to these strings. A deque leaves its elements in place as it
    // grows at the end, where a vector could move them.
    std::deque<std::string> texts;
    std::vector<ControlTemplate> controls;
    std::string title;
    std::string text;
    std::string html;
    COLORREF verdictColour = 0;
    int verdictId = 0;
    DialogTemplate dialog{};

    const char* Keep(std::string kept) { return texts.emplace_back(std::move(kept)).c_str(); }
};

CCalculationDlg::CCalculationDlg(std::string title, std::string text, std::string html, COLORREF verdictColour,
                                 CWnd* owner)
    : CCalculationDlg(
          [&] {
              using enum ControlKind;
              auto form = std::make_unique<Form>();
              form->title = std::move(title);
              form->text = std::move(text);
              form->html = std::move(html);
              form->verdictColour = verdictColour;
              const std::vector<std::string> lines = Lines(form->text);
              int widest = 0;
              for (const std::string& line : lines)
                  widest = std::max(widest, static_cast<int>(batch::DisplayWidth(line)) * kColumnUnits);
              const int width = std::clamp(widest + 2 * kMargin + 4, kNarrowest, kWidest);
              const int room = width - 2 * kMargin;
              int y = kMargin;
              for (std::size_t i = 0; i < lines.size(); ++i) {
                  // A line longer than the dialog wraps onto the rows it needs.
                  const int needed = static_cast<int>(batch::DisplayWidth(lines[i])) * kColumnUnits;
                  // Rounds up: 130 columns need 520 units, the width is held to 460, the room is
                  // 446, and (520 + 445) / 446 gives 2 rows. An empty line comes to 0, raised to
                  // 1.
                  const int rows = std::max(1, (needed + room - 1) / room);
                  const int id = kFirstLine + static_cast<int>(i);
                  form->controls.push_back({id, Static, form->Keep(lines[i]), kMargin, y, room, rows * kLineHeight - 1,
                                            kLeft});
                  y += rows * kLineHeight;
              }
              form->verdictId = kFirstLine + static_cast<int>(lines.size()) - 1;
              y += 6;
              form->controls.push_back({kCalculationCopy, PushButton, "复制(&C)", width - 114, y, 50, 14});
              form->controls.push_back({IDCANCEL, DefPushButton, "关闭", width - 57, y, 50, 14});
              form->dialog = DialogTemplate{0, form->title.c_str(), width, y + 21, 0, form->controls};
              return form;
          }(),
          owner) {}

// The base is initialised first, so it reads form->dialog before m_form takes the pointer. The
// move leaves the Form itself where it is, and pointers into it stay good.
CCalculationDlg::CCalculationDlg(std::unique_ptr<Form> form, CWnd* owner)
    : CDialog(form->dialog, owner), m_form(std::move(form)) {}

CCalculationDlg::~CCalculationDlg() = default;

bool CCalculationDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    GetDlgItem(IDCANCEL)->SetFocus();
    return false; // the focus is set
}

bool CCalculationDlg::OnCommand(int id) {
    if (id == kCalculationCopy) {
        if (!CopyToClipboard(*this, m_form->text, m_form->html)) AfxMessageBox(kClipboardBusyMessage);
        return true;
    }
    return CDialog::OnCommand(id);
}

void CCalculationDlg::OnCtlColor(CDC* pDC, CWnd* pWnd) {
    CDialog::OnCtlColor(pDC, pWnd);
    if (pWnd->GetDlgCtrlID() == m_form->verdictId) pDC->SetTextColor(m_form->verdictColour);
}
