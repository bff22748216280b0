// 复制计算过程 in the real system menu, and Ctrl+Shift+C through the dialog's own message loop,
// copy the last check shown as Unicode text and as "HTML Format"; before a check and after a
// rejected input the entry is greyed and the shortcut copies nothing.
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "checks/cop_dlg.h"
#include "checks/ehr_dlg.h"
#include "checks/pcl_dlg.h"
#include "checks/wst_eer_dlg.h"
#include "dialog_cases.h"
#include "dialog_test.h"
#include "res/resource.h"
#include "viewer_inspect.h"
#include "win32_inspect.h"

namespace {

using namespace win32_test;
using dialog_cases::kCopyEntry;

// Put on the clipboard before an action under test. If it is still there afterwards, nothing was
// written; if it is gone, the text read back came from that action and not from an earlier copy.
constexpr char kUntouched[] = "剪贴板原有内容";

// The expected blocks separate lines with a bare \n, while clipboard text uses CR LF, so "a\nb" is
// compared as "a\r\nb". The input must hold no \r\n of its own, because that would turn into
// \r\r\n.
std::string WithCrLf(const std::string& text) {
    return std::regex_replace(text, std::regex("\n"), "\r\n");
}

// A number of the CF_HTML header, e.g. StartFragment.
std::size_t HeaderOffset(const std::string& data, const std::string& name) {
    // The first match counts, and the header stands before the markup, so the same word later in
    // the document does no harm.
    const std::size_t at = data.find(name + ":");
    if (at == std::string::npos) {
        ADD_FAILURE() << "no " << name << " in " << data;
        // The failure is recorded without stopping the test; the 0 then goes through the range
        // check in ReadHtmlFormat like any other offset.
        return 0;
    }
    // Reads at most ten characters after the colon, in base 10, so leading zeros are harmless:
    // "0000000105" gives 105. std::stoul stops at the first non-digit and throws if there is no
    // digit at all.
    return std::stoul(data.substr(at + name.size() + 1, 10));
}

// Two slices of the same clipboard data: the document runs from StartHTML to EndHTML, and the
// fragment is the part inside it from StartFragment to EndFragment.
struct HtmlFormat {
    std::string document;
    std::string fragment;
};
// The offsets count bytes from the start of the data, header included, so they index the
// std::string directly even where the text holds multi-byte characters.
HtmlFormat ReadHtmlFormat() {
    const std::string data = ClipboardHtmlFormat();
    const std::size_t startHtml = HeaderOffset(data, "StartHTML");
    const std::size_t endHtml = HeaderOffset(data, "EndHTML");
    const std::size_t startFragment = HeaderOffset(data, "StartFragment");
    const std::size_t endFragment = HeaderOffset(data, "EndFragment");
    EXPECT_EQ(endHtml, data.size()) << "the document runs to the end";
    // Guards the substr calls below: a start beyond the end of the data would throw, and a start
    // above its end would wrap the unsigned length. With offsets out of order the caller gets two
    // empty strings, and its starts_with checks fail instead of the test ending in an exception.
    if (!(startHtml <= startFragment && startFragment <= endFragment && endFragment <= endHtml &&
          endHtml <= data.size()))
        return {};
    return {data.substr(startHtml, endHtml - startHtml),
            data.substr(startFragment, endFragment - startFragment)};
}

// Nothing to copy: the entry greyed, and neither the shortcut nor the entry's command touches
// the clipboard.
void ExpectNothingToCopy(CDialog& dlg, int focusId) {
    // Used both before a first check and after a refused one. One marker text covers both routes,
    // so a write by either the shortcut or the command shows up in the final comparison.
    EXPECT_TRUE(SystemMenuEntryGreyed(dlg.GetSafeHandle(), IDM_COPY_CALCULATION));
    SetClipboardText(kUntouched);
    PressCtrlShift(Control(dlg, focusId), 'C');
    // Sends the command straight to the window, past the menu. A greyed entry only stops a user
    // from choosing it, so this asks the command's handler itself to leave the clipboard alone.
    SystemCommand(dlg.GetSafeHandle(), IDM_COPY_CALCULATION);
    EXPECT_EQ(ClipboardText(), kUntouched);
}

// Only the efficiency and the temperature difference vary, as those are the values the refusal
// cases replace. With "80" the other inputs give EHR1 = 5 / (1000 × 0.80) = 0.00625. Enter in the
// length field runs the check.
void CheckEhr(CEhrDlg& dlg, const char* efficiency, const char* deltaT) {
    Fill(dlg, {{IDC_EHR_SHAFT_POWER, "5"},
               {IDC_EHR_HEAT_LOAD, "1000"},
               {IDC_EHR_EFFICIENCY, efficiency},
               {IDC_EHR_DELTA_T, deltaT},
               {IDC_EHR_LENGTH, "600"}});
    PressKey(dlg, IDC_EHR_LENGTH, Key::Enter);
}

// Picks the type anew on each call, so a check does not depend on what an earlier step left in the
// list. A capacity of "400" gives a verdict; "0" is refused for this type.
void CheckCop(CCopDlg& dlg, const char* capacity) {
    PickListItem(Control(dlg, IDC_COP_TYPE), 1);
    Fill(dlg, {{IDC_COP_CAPACITY, capacity}, {IDC_COP_VALUE, "4.0"}});
    Click(dlg, IDOK);
}

TEST(CopyCalculation, TheSystemMenuEntryCopiesTheBlockAsTextAndHtml) {
    CEhrDlg dlg;
    RunModal(dlg, [&] {
        const WindowHandle window = dlg.GetSafeHandle();
        const std::vector<std::string> entries = SystemMenuEntries(window);
        // Must come before the next line, where size() - 2 would wrap round on a shorter list.
        ASSERT_GE(entries.size(), 2u);
        EXPECT_EQ(entries[entries.size() - 2], "-");
        EXPECT_EQ(entries.back(), kCopyEntry) << "shown with its shortcut";
        // Alt+Space and a letter choose one entry: no two share their access key (the
        // system's 关闭 has C).
        std::vector<char> keys;
        // Takes the letter after the first & in each entry, in upper case so that &c and &C count
        // as the same key. Entries without a marker, or with one at the very end, add nothing.
        for (const std::string& entry : entries) {
            const std::size_t amp = entry.find('&');
            if (amp != std::string::npos && amp + 1 < entry.size())
                keys.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(entry[amp + 1]))));
        }
        // Sorting brings equal letters together, which is all adjacent_find can see: C, A, C
        // becomes A, C, C and the pair is found.
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end())
            << std::string(keys.begin(), keys.end());
        ExpectNothingToCopy(dlg, IDC_EHR_SHAFT_POWER);

        CheckEhr(dlg, "80", "10");
        EXPECT_FALSE(SystemMenuEntryGreyed(window, IDM_COPY_CALCULATION));
        // Resets the marker after the check, so the block read below can only come from choosing
        // the menu entry.
        SetClipboardText(kUntouched);
        ChooseLastSystemMenuEntry(window);
        EXPECT_EQ(ClipboardText(), WithCrLf(dialog_cases::kEhrBlock));

        const HtmlFormat html = ReadHtmlFormat();
        EXPECT_TRUE(html.document.starts_with("<html>")) << html.document;
        EXPECT_TRUE(html.document.ends_with("</html>")) << html.document;
        EXPECT_TRUE(html.fragment.starts_with("<div class=\"calculation\">")) << html.fragment;
        EXPECT_TRUE(html.fragment.ends_with("</div>\n")) << html.fragment;
        EXPECT_NE(html.fragment.find("EHR1 = N / (Q·η) = 5 / (1000 × 0.80) = 0.006250"),
                  std::string::npos);
        EXPECT_NE(html.fragment.find("color:#004200"), std::string::npos) << "the verdict's colour";
        Click(dlg, IDCANCEL);
    });
}

// Picks the value cell with these headers in the table viewer that `queryId` opens.
void Pick(CDialog& dlg, int queryId, const std::string& cell) {
    // The handler has to be in place before the click, since it acts on the next window to open.
    // It holds its own copy of the cell name rather than a reference to the argument.
    OnNextWindow([cell](WindowHandle viewer) { DoubleClick(ValueCellNamed(viewer, cell)); });
    Click(dlg, queryId);
}

TEST(CopyCalculation, FanBlockNamesThePickAndBothAllowances) {
    CPclDlg dlg;
    RunModal(dlg, [&] {
        Pick(dlg, IDC_PCL_QUERY, "两管制定风量系统/办公建筑/粗效过滤");
        Click(dlg, IDC_PCL_PREHEAT_COIL);
        Click(dlg, IDC_PCL_WET_FILM);
        Fill(dlg, {{IDC_PCL_PRESSURE, "300"}, {IDC_PCL_EFFICIENCY, "65"}});
        PressKey(dlg, IDC_PCL_EFFICIENCY, Key::Enter);
        ChooseLastSystemMenuEntry(dlg.GetSafeHandle());
        EXPECT_EQ(ClipboardText(), WithCrLf(dialog_cases::kFanBlock));
        Click(dlg, IDCANCEL);
    });
}

TEST(CopyCalculation, WaterBlockByTheShortcutOnceTheViewerHasClosed) {
    CWstEERDlg dlg;
    RunModal(dlg, [&] {
        // The numbers are typed before the viewer opens, unlike in the fan test, so the block also
        // shows that they survive the pick.
        Fill(dlg, {{IDC_WST_HEAD, "30"}, {IDC_WST_DELTA_T, "5"}, {IDC_WST_EFFICIENCY, "70"}});
        Pick(dlg, IDC_WST_QUERY, "空调冷水管道");
        PressKey(dlg, IDC_WST_EFFICIENCY, Key::Enter);
        PressCtrlShift(Focused(), 'C');
        EXPECT_EQ(ClipboardText(), WithCrLf(dialog_cases::kWaterBlock));
        Click(dlg, IDCANCEL);
    });
}

TEST(CopyCalculation, TheShortcutCopiesWhateverControlHasTheFocus) {
    CCopDlg dlg;
    RunModal(dlg, [&] {
        CheckCop(dlg, "400");
        // Covers buttons, the type list and the edit fields. IDCANCEL is the telling one: had the
        // keys pressed it, the dialog would be gone by the check after the loop.
        for (const int id :
             {IDOK, IDCANCEL, IDC_COP_TYPE, IDC_COP_CAPACITY, IDC_COP_VALUE, IDC_COP_QUERY}) {
            // Reset on each round; otherwise the copy made for the previous control would satisfy
            // the comparison.
            SetClipboardText(kUntouched);
            PressCtrlShift(Control(dlg, id), 'C');
            EXPECT_EQ(ClipboardText(), WithCrLf(dialog_cases::kCopBlock)) << "focus on " << id;
        }
        EXPECT_TRUE(IsShown(dlg.GetSafeHandle())) << "the keys pressed nothing else";
        EXPECT_EQ(Text(dlg, IDC_COP_CAPACITY), "400") << "and typed nothing";
        Click(dlg, IDCANCEL);
    });
}

TEST(CopyCalculation, SaysSoWhenAnotherProgramKeepsTheClipboard) {
    MessageLog log;
    CEhrDlg dlg;
    RunModal(dlg, [&] {
        CheckEhr(dlg, "80", "10");
        SetClipboardText(kUntouched);
        {
            // The clipboard is held only within this block. It has to be released at the closing
            // brace, before the test reads the clipboard itself and tries the copy again.
            const ClipboardHeldElsewhere held;
            PressCtrlShift(Control(dlg, IDC_EHR_LENGTH), 'C');
        }
        EXPECT_EQ(ClipboardText(), kUntouched);
        PressCtrlShift(Control(dlg, IDC_EHR_LENGTH), 'C');
        EXPECT_EQ(ClipboardText(), WithCrLf(dialog_cases::kEhrBlock)) << "free again";
        Click(dlg, IDCANCEL);
    });
    // Exactly one message: the blocked attempt reports, and the later successful copy says
    // nothing.
    EXPECT_EQ(log.texts, std::vector<std::string>{"无法写入剪贴板，请稍后再试"});
}

TEST(CopyCalculation, EhrRejectedInputLeavesNothingToCopy) {
    for (const dialog_cases::EhrRefusal& c : dialog_cases::kEhrRefusals) {
        MessageLog log;
        CEhrDlg dlg;
        RunModal(dlg, [&] {
            // The valid check comes first so that there is a block to lose; the refused one after
            // it must drop that block, not leave the old result available for copying.
            CheckEhr(dlg, "80", "10");
            CheckEhr(dlg, c.efficiency, c.deltaT);
            ExpectNothingToCopy(dlg, IDC_EHR_DELTA_T);
            CheckEhr(dlg, "80", "10");
            EXPECT_FALSE(SystemMenuEntryGreyed(dlg.GetSafeHandle(), IDM_COPY_CALCULATION))
                << "a verdict again";
            Click(dlg, IDCANCEL);
        });
        // One message in all, so neither the attempts to copy nothing nor the two valid checks add
        // one.
        EXPECT_EQ(log.texts, std::vector<std::string>{c.message});
    }
}

TEST(CopyCalculation, CopRejectedInputLeavesNothingToCopy) {
    MessageLog log;
    CCopDlg dlg;
    RunModal(dlg, [&] {
        CheckCop(dlg, "400");
        CheckCop(dlg, "0"); // a water-cooled unit without capacity
        ExpectNothingToCopy(dlg, IDC_COP_CAPACITY);

        // Restores a copyable result, so that the greying tested next is due to the typed type and
        // not left over from the capacity refusal.
        CheckCop(dlg, "400");
        TypeInto(dlg, IDC_COP_TYPE, "水冷"); // typed: no type selected
        Click(dlg, IDOK);
        EXPECT_EQ(Text(dlg, IDC_COP_VERDICT), "出错啦~~  未知机组类型");
        ExpectNothingToCopy(dlg, IDC_COP_TYPE);
        Click(dlg, IDCANCEL);
    });
    // Two checks were rejected but only the capacity raises a message; the unknown type is
    // reported in the verdict line instead.
    EXPECT_EQ(log.texts, std::vector<std::string>{"额定制冷量必须大于0"});
}

TEST(CopyCalculation, WithoutAPickedLimitThereIsNothingToCopy) {
    // Shared by both dialogs, so the final comparison expects the same message twice, once for
    // each.
    MessageLog log;
    CPclDlg fanDlg;
    RunModal(fanDlg, [&] {
        Fill(fanDlg, {{IDC_PCL_PRESSURE, "300"}, {IDC_PCL_EFFICIENCY, "65"}});
        Click(fanDlg, IDOK);
        ExpectNothingToCopy(fanDlg, IDC_PCL_PRESSURE);
        Click(fanDlg, IDCANCEL);
    });
    CWstEERDlg waterDlg;
    RunModal(waterDlg, [&] {
        const std::vector<std::string> entries = SystemMenuEntries(waterDlg.GetSafeHandle());
        // Needed before end() - 4 below, which would point before the start of a shorter list.
        ASSERT_GE(entries.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(entries.end() - 4, entries.end()),
                  (std::vector<std::string>{"-", kCopyEntry, "-", "关于 Zembrook(&A)..."}))
            << "the About entry stays last";
        Fill(waterDlg, {{IDC_WST_HEAD, "30"}, {IDC_WST_EFFICIENCY, "70"}});
        Click(waterDlg, IDOK);
        ExpectNothingToCopy(waterDlg, IDC_WST_HEAD);
        Click(waterDlg, IDCANCEL);
    });
    EXPECT_EQ(log.texts,
              (std::vector<std::string>{"未选取最大能效比值，请点击查询按钮，双击单元格进行选择",
                                        "未选取最大能效比值，请点击查询按钮，双击单元格进行选择"}));
}

} // namespace
