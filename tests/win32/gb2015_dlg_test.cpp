// The three dialogs of GB 50189-2015 on the system's own controls, through the cases the Qt tests
// run: verdicts and colours, a refusal with its field focused, a pick in the viewer, the copy, the
// names a screen reader hears.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "checks/eer_dlg.h"
#include "checks/iplv_dlg.h"
#include "checks/libr_dlg.h"
#include "dialog_cases.h"
#include "dialog_test.h"
#include "res/resource.h"
#include "viewer_inspect.h"
#include "win32_inspect.h"

namespace {

using namespace win32_test;

// The expected blocks hold bare \n line ends and the clipboard holds CR LF. Pass only text without
// \r, or the result would contain \r\r\n.
std::string WithCrLf(const std::string& text) {
    return std::regex_replace(text, std::regex("\n"), "\r\n");
}

// The lists are set by item index, and Enter in the last field runs the check. The case's verdict
// and colour are not read here, so callers that only need the inputs may fill them with anything.
void CheckEer(CEerDlg& dlg, const dialog_cases::EerCase& c) {
    PickListItem(Control(dlg, IDC_EER_COOLING), c.cooling);
    PickListItem(Control(dlg, IDC_EER_DUCT), c.duct);
    PickListItem(Control(dlg, IDC_EER_ZONE), c.zone);
    Fill(dlg, {{IDC_EER_CAPACITY, c.capacity}, {IDC_EER_VALUE, c.eer}});
    PressKey(dlg, IDC_EER_VALUE, Key::Enter);
}

// The zone is an item index and comes last in the arguments, although it is set first in the
// dialog.
void CheckIplv(CIplvDlg& dlg, const char* capacity, const char* iplv, int zone) {
    PickListItem(Control(dlg, IDC_IPLV_ZONE), zone);
    Fill(dlg, {{IDC_IPLV_CAPACITY, capacity}, {IDC_IPLV_VALUE, iplv}});
    PressKey(dlg, IDC_IPLV_VALUE, Key::Enter);
}

// Empty strings are allowed and leave the fields blank, which the refusal test uses.
void CheckLibr(CLibrDlg& dlg, const char* cooling, const char* heating) {
    Fill(dlg, {{IDC_LIBR_COOLING, cooling}, {IDC_LIBR_HEATING, heating}});
    PressKey(dlg, IDC_LIBR_HEATING, Key::Enter);
}

// Each case in a dialog of its own: its verdict in its colour, and no message.
template <class TDialog, class Case, std::size_t N>
void ExpectVerdicts(const Case (&cases)[N], int verdictId, void (*check)(TDialog&, const Case&)) {
    // A new log and a new dialog for each case, so no verdict, colour or message can carry over
    // from the one before.
    for (const Case& c : cases) {
        MessageLog log;
        TDialog dlg;
        RunModal(dlg, [&] {
            // A plain function pointer, from whose type the compiler also deduces the case type;
            // it must both fill in the dialog and run the check.
            check(dlg, c);
            EXPECT_EQ(Text(dlg, verdictId), c.verdict);
            EXPECT_EQ(VerdictColour(dlg, verdictId), c.colour);
            Click(dlg, IDCANCEL);
        });
        EXPECT_TRUE(log.texts.empty());
    }
}

TEST(Gb2015Dialogs, JudgeEachCaseInItsColour) {
    ExpectVerdicts<CEerDlg>(dialog_cases::kEerCases, IDC_EER_VERDICT, &CheckEer);
    // The unary plus turns the lambda into a function pointer. Without it the compiler could not
    // match the lambda to the pointer parameter when deducing the case type. CheckEer needs no
    // such wrapper because it already takes a whole case.
    ExpectVerdicts<CIplvDlg>(dialog_cases::kIplvCases, IDC_IPLV_VERDICT,
                             +[](CIplvDlg& dlg, const dialog_cases::IplvCase& c) {
                                 CheckIplv(dlg, c.capacity, c.iplv, c.zone);
                             });
    ExpectVerdicts<CLibrDlg>(dialog_cases::kLibrCases, IDC_LIBR_VERDICT,
                             +[](CLibrDlg& dlg, const dialog_cases::LibrCase& c) {
                                 CheckLibr(dlg, c.cooling, c.heating);
                             });
}

TEST(Gb2015Dialogs, RefuseWithTheFieldAtFaultFocused) {
    // One log for both dialogs, so the comparison at the end also fixes the order of the three
    // refusals.
    MessageLog log;
    CEerDlg eer;
    RunModal(eer, [&] {
        // Valid numbers but no zone, so the missing choice is the only thing to refuse, and the
        // focus has to move to a list rather than to an edit field.
        Fill(eer, {{IDC_EER_CAPACITY, "10"}, {IDC_EER_VALUE, "3.5"}});
        Click(eer, IDOK);
        EXPECT_EQ(FocusedControl(eer.GetSafeHandle()), Control(eer, IDC_EER_ZONE)) << "no zone chosen";
        // Now a zone is chosen and the capacity is the value at fault. The empty verdict and the
        // black colour only fill the struct.
        CheckEer(eer, {0, 0, "7.1", "3", 1, "", Colour::Black});
        EXPECT_EQ(FocusedControl(eer.GetSafeHandle()), Control(eer, IDC_EER_CAPACITY));
        // No check has succeeded in this dialog, so the verdict is still empty after two refusals.
        EXPECT_EQ(Text(eer, IDC_EER_VERDICT), "");
        Click(eer, IDCANCEL);
    });
    CLibrDlg libr;
    RunModal(libr, [&] {
        // Both fields are blank, yet only one message is expected and the focus goes to the first
        // of them: the check stops at the first bad field.
        CheckLibr(libr, "", "");
        EXPECT_EQ(FocusedControl(libr.GetSafeHandle()), Control(libr, IDC_LIBR_COOLING));
        EXPECT_EQ(Text(libr, IDC_LIBR_VERDICT), "");
        Click(libr, IDCANCEL);
    });
    EXPECT_EQ(log.texts, (std::vector<std::string>{dialog_cases::kChooseZoneMessage, dialog_cases::kEerBelowTable,
                                                   "请输入数值"}));
}

TEST(Gb2015Dialogs, ACellPickedSetsTheListsAndIsShown) {
    MessageLog log;
    CEerDlg dlg;
    RunModal(dlg, [&] {
        // Registered before the click on the query button, because it acts on the next window that
        // opens.
        OnNextWindow([](WindowHandle viewer) {
            DoubleClick(ValueCellNamed(viewer, "水冷/接风管/CC>14.0/夏热冬暖地区"));
        });
        Click(dlg, IDC_EER_QUERY);
        // Three parts of the cell's name end up in the lists. The remaining one, the capacity band
        // CC>14.0, appears only in the basis line, as no capacity has been typed.
        EXPECT_EQ(Text(dlg, IDC_EER_COOLING), "水冷");
        EXPECT_EQ(Text(dlg, IDC_EER_DUCT), "接风管");
        EXPECT_EQ(Text(dlg, IDC_EER_ZONE), "夏热冬暖地区");
        EXPECT_EQ(Text(dlg, IDC_EER_BASIS), "表4.2.14 水冷/接风管/CC>14.0/夏热冬暖地区：3.20");
        Click(dlg, IDCANCEL);
    });
    EXPECT_TRUE(log.texts.empty());
}

TEST(Gb2015Dialogs, CopyTheirCalculations) {
    CEerDlg eer;
    RunModal(eer, [&] {
        CheckEer(eer, {1, 0, "10", "3.5", 4, "", Colour::DarkGreen});
        // Enter has just run the check from the value field, and the shortcut goes to whichever
        // control has the focus by then. The dialogs below follow the same pattern: check first,
        // then copy.
        PressCtrlShift(Focused(), 'C');
        EXPECT_EQ(ClipboardText(), WithCrLf(dialog_cases::kEerBlock));
        Click(eer, IDCANCEL);
    });
    CIplvDlg iplv;
    RunModal(iplv, [&] {
        CheckIplv(iplv, "100", "3.7", 5);
        PressCtrlShift(Focused(), 'C');
        EXPECT_EQ(ClipboardText(), WithCrLf(dialog_cases::kIplvBlock));
        Click(iplv, IDCANCEL);
    });
    CLibrDlg libr;
    RunModal(libr, [&] {
        CheckLibr(libr, "1.3", "0.95");
        PressCtrlShift(Focused(), 'C');
        EXPECT_EQ(ClipboardText(), WithCrLf(dialog_cases::kLibrBlock));
        Click(libr, IDCANCEL);
    });
}

// The system names a field by the static just before it; its access key's marker is not read.
TEST(Gb2015Dialogs, EveryFieldIsNamedByItsCaption) {
    CEerDlg dlg;
    RunModal(dlg, [&] {
        // The access letter stays in the name, as in "(Z)", and so does the colon; only the &
        // before the letter is left out.
        const std::pair<int, const char*> names[] = {{IDC_EER_ZONE, "气候区(Z)："},
                                                     {IDC_EER_COOLING, "冷却方式(C)："},
                                                     {IDC_EER_DUCT, "送风方式(D)："},
                                                     {IDC_EER_CAPACITY, "名义制冷量(kW)(Q)："},
                                                     {IDC_EER_VALUE, "能效比EER(W/W)(E)："}};
        for (const auto& [id, name] : names)
            EXPECT_EQ(AccessibleName(Control(dlg, id)), name) << id;
        const std::vector<std::string> entries = SystemMenuEntries(dlg.GetSafeHandle());
        ASSERT_GE(entries.size(), 2u);
        // The last entry here is About, so code that looks for the copy entry in this dialog
        // cannot simply take the last one.
        EXPECT_EQ(entries.back(), "关于 Zembrook(&A)...");
        Click(dlg, IDCANCEL);
    });
}

} // namespace
