// A number the user did not type gives no verdict, in the Win32 dialogs too: every numeric field
// must hold one number, spaces around it aside; otherwise "请输入数值" once, the focus on that
// field with its text selected, and the verdict and results as they were.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "checks/cop_dlg.h"
#include "checks/ehr_dlg.h"
#include "checks/pcl_dlg.h"
#include "checks/wst_eer_dlg.h"
#include "dialog_cases.h"
#include "dialog_test.h"
#include "res/resource.h"
#include "viewer_inspect.h"
#include "win32_loop.h"

namespace {

using win32_test::OnNextWindow;

void Pick(CDialog& dlg, int queryId, const std::string& cell) {
    OnNextWindow([cell](WindowHandle viewer) {
        win32_test::DoubleClick(win32_test::ValueCellNamed(viewer, cell));
    });
    Click(dlg, queryId);
}

// A dialog to fill in and check: how it is made and made ready (a pick from the viewer).
struct Form {
    std::function<std::unique_ptr<CDialog>()> make;
    std::function<void(CDialog&)> prepare;
    const dialog_cases::NumberForm& numbers;
};

const Form kForms[] = {
    {[] { return std::make_unique<CEhrDlg>(); }, [](CDialog&) {}, dialog_cases::kEhrForm},
    {[] { return std::make_unique<CCopDlg>(); }, [](CDialog&) {}, dialog_cases::kCopForm},
    {[] { return std::make_unique<CPclDlg>(); },
     [](CDialog& dlg) { Pick(dlg, IDC_PCL_QUERY, dialog_cases::kFanPick); }, dialog_cases::kFanForm},
    {[] { return std::make_unique<CWstEERDlg>(); },
     [](CDialog& dlg) { Pick(dlg, IDC_WST_QUERY, dialog_cases::kWaterPick); },
     dialog_cases::kWaterForm},
};

TEST(NumberFields, TextThatIsNotOneNumberGivesNoVerdict) {
    // "1,200" kW in the COP dialog: once read as 1 kW, and 符合.
    for (const Form& form : kForms) {
        const dialog_cases::NumberForm& numbers = form.numbers;
        for (const auto& [field, good] : numbers.fields) {
            for (const char* bad : {"1,200", "5kW", ""}) {
                MessageLog log;
                const std::unique_ptr<CDialog> dlg = form.make();
                RunModal(*dlg, [&] {
                    form.prepare(*dlg);
                    for (const auto& [id, text] : numbers.fields)
                        TypeInto(*dlg, id, text);
                    Click(*dlg, IDOK);
                    const std::string verdict = Text(*dlg, numbers.verdict);
                    const std::optional<Colour> colour = VerdictColour(*dlg, numbers.verdict);
                    std::map<int, std::string> results;
                    for (const int id : numbers.results)
                        results[id] = Text(*dlg, id);
                    ASSERT_NE(colour, Colour::Black) << "the good inputs give a verdict";

                    for (const auto& [id, text] : numbers.fields)
                        TypeInto(*dlg, id, id == field ? bad : "1");
                    PressKey(*dlg, numbers.fields.back().first, Key::Enter);
                    EXPECT_EQ(Text(*dlg, numbers.verdict), verdict) << field << " \"" << bad << "\"";
                    EXPECT_EQ(VerdictColour(*dlg, numbers.verdict), colour);
                    for (const auto& [id, text] : results)
                        EXPECT_EQ(Text(*dlg, id), text) << field << " \"" << bad << "\"";
                    EXPECT_EQ(win32_test::Focused(), Control(*dlg, field)) << field << " \"" << bad << "\"";
                    EXPECT_TRUE(win32_test::AllSelected(Control(*dlg, field))) << "selected for typing over";
                    Click(*dlg, IDCANCEL);
                });
                EXPECT_EQ(log.texts, std::vector<std::string>{"请输入数值"}) << field << " \"" << bad << "\"";
            }
        }
    }
}

} // namespace
