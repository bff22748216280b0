// A number the user did not type gives no verdict: every numeric field of every dialog must hold
// one number, spaces around it aside. Otherwise the dialog says "请输入数值" once, puts the focus
// on that field with its text selected, and leaves the verdict and the results as they were.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "checks/cop_dlg.h"
#include "checks/ehr_dlg.h"
#include "checks/fan_rule.h"
#include "checks/pcl_dlg.h"
#include "checks/water_rule.h"
#include "checks/wst_eer_dlg.h"
#include "dialog_cases.h"
#include "gui_test.h"
#include "res/resource.h"

namespace {

void Pick(CDialog& dlg, int queryId, const char* table, const char* cell) {
    OnNextModal([=](QWidget* viewer) { ChooseCell(viewer, table, cell); });
    Click(dlg, queryId);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == Widget(dlg); }));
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
     [](CDialog& dlg) { Pick(dlg, IDC_PCL_QUERY, fan::kTableTitle, dialog_cases::kFanPick); },
     dialog_cases::kFanForm},
    {[] { return std::make_unique<CWstEERDlg>(); },
     [](CDialog& dlg) { Pick(dlg, IDC_WST_QUERY, water::kTableTitle, dialog_cases::kWaterPick); },
     dialog_cases::kWaterForm},
};

TEST(NumberFields, TextThatIsNotOneNumberGivesNoVerdict) {
    for (const Form& form : kForms) {
        const dialog_cases::NumberForm& numbers = form.numbers;
        for (const auto& [field, good] : numbers.fields) {
            for (const char* bad : dialog_cases::kNotNumbers) {
                MessageLog log;
                const std::unique_ptr<CDialog> dlg = form.make();
                RunModal(*dlg, [&] {
                    form.prepare(*dlg);
                    for (const auto& [id, text] : numbers.fields)
                        TypeInto(*dlg, id, text);
                    Click(*dlg, IDOK);
                    const QString verdict = Text(*dlg, numbers.verdict);
                    const QColor colour = VerdictColour(Control(*dlg, numbers.verdict));
                    std::map<int, QString> results;
                    for (const int id : numbers.results)
                        results[id] = Text(*dlg, id);
                    ASSERT_NE(colour, kBlack) << "the good inputs give a verdict";

                    // A field refused: the other fields hold what would give another verdict.
                    for (const auto& [id, text] : numbers.fields)
                        TypeInto(*dlg, id, id == field ? Utf8(bad) : QStringLiteral("1"));
                    PressKey(Control(*dlg, numbers.fields.back().first), Qt::Key_Return);
                    EXPECT_EQ(Text(*dlg, numbers.verdict), verdict) << field << " \"" << bad << "\"";
                    EXPECT_EQ(VerdictColour(Control(*dlg, numbers.verdict)), colour);
                    for (const auto& [id, text] : results)
                        EXPECT_EQ(Text(*dlg, id), text) << field << " \"" << bad << "\"";
                    auto* edit = ControlAs<QLineEdit>(*dlg, field);
                    EXPECT_EQ(QApplication::focusWidget(), edit) << field << " \"" << bad << "\"";
                    EXPECT_EQ(edit->selectedText(), edit->text()) << "its text selected for typing over";
                    Click(*dlg, IDCANCEL);
                });
                EXPECT_EQ(log.texts, std::vector<std::string>{"请输入数值"}) << field << " \"" << bad << "\"";
            }
        }
    }
}

TEST(NumberFields, OneMessageForTheFirstFieldReadAndNumbersReadAsBefore) {
    MessageLog log;
    CEhrDlg dlg;
    RunModal(dlg, [&] {
        // Two fields refused: the first the dialog reads is named, once.
        TypeInto(dlg, IDC_EHR_SHAFT_POWER, "5");
        TypeInto(dlg, IDC_EHR_HEAT_LOAD, "1000");
        TypeInto(dlg, IDC_EHR_EFFICIENCY, "80%");
        TypeInto(dlg, IDC_EHR_DELTA_T, "10");
        TypeInto(dlg, IDC_EHR_LENGTH, "600 m");
        Click(dlg, IDOK);
        EXPECT_EQ(QApplication::focusWidget(), Control(dlg, IDC_EHR_EFFICIENCY));
        // Spaces around a number, a sign and the exponents of the leading-number rule still read.
        TypeInto(dlg, IDC_EHR_SHAFT_POWER, " +5d0 ");
        TypeInto(dlg, IDC_EHR_HEAT_LOAD, "1E3\t");
        TypeInto(dlg, IDC_EHR_EFFICIENCY, "8e1");
        TypeInto(dlg, IDC_EHR_LENGTH, "6D2");
        Click(dlg, IDOK);
        EXPECT_EQ(Text(dlg, IDC_EHR_ACTUAL_LINE), Utf8("EHR1 = N / Qη = 0.006250"));
        EXPECT_EQ(Text(dlg, IDC_EHR_VERDICT), Utf8("EHR1小于或等于EHR2, 符合!"));
        Click(dlg, IDCANCEL);
    });
    EXPECT_EQ(log.texts, std::vector<std::string>{"请输入数值"});
}

} // namespace
