// The Windows table viewer, hesklor.dll, as its callers and users meet it: opened through its
// public class, worked with the mouse and the keyboard, and read by a screen reader.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hesklor/tables/standard_table.h"
#include "viewer_inspect.h"
#include "viewer_query.h"
#include "win32_driver.h"
#include "win32_loop.h"

namespace {

using namespace win32_test;

constexpr char kStandard[] = "公共建筑节能设计标准(GB50189-2005)";
constexpr char kCopTable[] = "表5.4.5 冷水(热泵)机组制冷性能系数";
constexpr char kFanTable[] = "表5.3.26 风机的单位风量耗功率限值 [W/(m^3/h)]";
constexpr char kWaterTable[] = "表5.3.27 空气调节冷热水系统的最大输送能效比(ER)";

// MSAA's numbers (oleacc.h).
constexpr long kRoleColumnHeader = 0x19, kRoleRowHeader = 0x1A, kRoleCell = 0x1D;
// Each state is a single bit, so the tests combine them with | and mask a cell's state with &.
constexpr long kSelected = 0x2, kFocused = 0x4, kFocusable = 0x100000, kSelectable = 0x200000;

using Outcome = ViewerOutcome;

// The callback works the viewer while it is open, and the outcome is read only after Query
// returns. Each callback is therefore written to end by choosing a value or closing the window.
Outcome Query(const char* title, std::function<void(WindowHandle viewer)> drive) {
    return QueryViewer(title, std::move(drive));
}

// Compares whole texts and returns the first match in the order of the list. Texts can repeat:
// 0.58 stands twice in the fan table, so a test that needs one particular value must name a text
// that occurs once, or use CellAt. A miss is recorded as a test failure and gives null.
const ViewerCell* CellWithText(const std::vector<ViewerCell>& cells, const std::string& text) {
    for (const ViewerCell& cell : cells) {
        if (cell.text == text) return &cell;
    }
    ADD_FAILURE() << "no cell " << text;
    return nullptr;
}

// True when a cell with this text stands left of `cell` (a row header) or above it (a column
// header), across its middle.
bool HeaderOf(const std::vector<ViewerCell>& cells, const ViewerCell& cell, const std::string& text,
              bool left) {
    const Rect& p = cell.place;
    // The middle is taken along the axis the header must span: vertical for a row header,
    // horizontal for a column header. A cell from 40 to 60 has its middle at 50, so a merged
    // header from 0 to 120 covers it and a neighbour from 60 to 80 does not.
    const int middle = left ? (p.top + p.bottom) / 2 : (p.left + p.right) / 2;
    for (const ViewerCell& header : cells) {
        const Rect& h = header.place;
        // The header must end where the cell begins or earlier, but need not touch it. An outer
        // header such as 水冷 thus counts as well as the innermost one beside the value.
        const bool before = left ? h.right <= p.left : h.bottom <= p.top;
        // The start is included and the end is not, so of two headers that share an edge only one
        // can claim a middle lying exactly on it.
        const bool across =
            left ? h.top <= middle && middle < h.bottom : h.left <= middle && middle < h.right;
        if (header.text == text && before && across) return true;
    }
    return false;
}

// The cell that stands right of cells with these texts and below cells with those, as a reader
// finds a value in the printed table.
const ViewerCell* CellAt(const std::vector<ViewerCell>& cells,
                         const std::vector<std::string>& rowHeaders,
                         const std::vector<std::string>& columnHeaders) {
    // Collects every match rather than stopping at the first, so that headers too vague to single
    // out one cell are noticed.
    std::vector<const ViewerCell*> found;
    for (const ViewerCell& cell : cells) {
        // A cell must satisfy all the headers named. An empty list sets no condition, which is how
        // the COP rows do without column headers and the water rows without row headers.
        bool fits = true;
        for (const std::string& header : rowHeaders)
            fits = fits && HeaderOf(cells, cell, header, true);
        for (const std::string& header : columnHeaders)
            fits = fits && HeaderOf(cells, cell, header, false);
        if (fits) found.push_back(&cell);
    }
    // None or several matches fail the test and give null; the caller then closes the viewer
    // instead of choosing.
    EXPECT_EQ(found.size(), 1U) << "cells at the crossing";
    return found.size() == 1 ? found[0] : nullptr;
}

// Puts row headers before column headers with a slash between them: {两管制定风量系统} and {办公建筑, 粗效过滤}
// give 两管制定风量系统/办公建筑/粗效过滤. An empty list adds nothing, not even a slash. The result serves both as
// the expected accessible description and as the key for FindValueCell, so its order and separator
// must match both.
std::string Joined(const std::vector<std::string>& rowHeaders,
                   const std::vector<std::string>& columnHeaders) {
    std::string name;
    for (const auto* headers : {&rowHeaders, &columnHeaders}) {
        for (const std::string& header : *headers)
            name += (name.empty() ? "" : "/") + header;
    }
    return name;
}

TEST(TableViewer, EveryValueCellGivesItsPrintedValue) {
    // The three tables as the standard prints them: a value by the headers beside and above it.
    struct Printed {
        const char* title;
        std::vector<std::string> rowHeaders, columnHeaders;
        const char* value;
    };
    // There are 13 rows for the cooling table, 17 for the fan table and 5 for the water table, 35
    // in all. A header may itself contain a slash, as 活塞式/涡旋式 does, and is kept as one text.
    const std::vector<Printed> printed = {
        {kCopTable, {"水冷", "活塞式/涡旋式", "<528"}, {}, "3.80"},
        {kCopTable, {"水冷", "活塞式/涡旋式", "528~1163"}, {}, "4.00"},
        {kCopTable, {"水冷", "活塞式/涡旋式", ">1163"}, {}, "4.20"},
        {kCopTable, {"水冷", "螺杆式", "<528"}, {}, "4.10"},
        {kCopTable, {"水冷", "螺杆式", "528~1163"}, {}, "4.30"},
        {kCopTable, {"水冷", "螺杆式", ">1163"}, {}, "4.60"},
        {kCopTable, {"水冷", "离心式", "<528"}, {}, "4.40"},
        {kCopTable, {"水冷", "离心式", "528~1163"}, {}, "4.70"},
        {kCopTable, {"水冷", "离心式", ">1163"}, {}, "5.10"},
        {kCopTable, {"风冷或蒸发冷却", "活塞式/涡旋式", "≤50"}, {}, "2.40"},
        {kCopTable, {"风冷或蒸发冷却", "活塞式/涡旋式", ">50"}, {}, "2.60"},
        {kCopTable, {"风冷或蒸发冷却", "螺杆式", "≤50"}, {}, "2.60"},
        {kCopTable, {"风冷或蒸发冷却", "螺杆式", ">50"}, {}, "2.80"},
        {kFanTable, {"两管制定风量系统"}, {"办公建筑", "粗效过滤"}, "0.42"},
        {kFanTable, {"两管制定风量系统"}, {"办公建筑", "粗、中效过滤"}, "0.48"},
        {kFanTable, {"两管制定风量系统"}, {"商业、旅馆建筑", "粗效过滤"}, "0.46"},
        {kFanTable, {"两管制定风量系统"}, {"商业、旅馆建筑", "粗、中效过滤"}, "0.52"},
        {kFanTable, {"四管制定风量系统"}, {"办公建筑", "粗效过滤"}, "0.47"},
        {kFanTable, {"四管制定风量系统"}, {"办公建筑", "粗、中效过滤"}, "0.53"},
        {kFanTable, {"四管制定风量系统"}, {"商业、旅馆建筑", "粗效过滤"}, "0.51"},
        {kFanTable, {"四管制定风量系统"}, {"商业、旅馆建筑", "粗、中效过滤"}, "0.58"},
        {kFanTable, {"两管制变风量系统"}, {"办公建筑", "粗效过滤"}, "0.58"},
        {kFanTable, {"两管制变风量系统"}, {"办公建筑", "粗、中效过滤"}, "0.64"},
        {kFanTable, {"两管制变风量系统"}, {"商业、旅馆建筑", "粗效过滤"}, "0.62"},
        {kFanTable, {"两管制变风量系统"}, {"商业、旅馆建筑", "粗、中效过滤"}, "0.68"},
        {kFanTable, {"四管制变风量系统"}, {"办公建筑", "粗效过滤"}, "0.63"},
        {kFanTable, {"四管制变风量系统"}, {"办公建筑", "粗、中效过滤"}, "0.69"},
        {kFanTable, {"四管制变风量系统"}, {"商业、旅馆建筑", "粗效过滤"}, "0.67"},
        {kFanTable, {"四管制变风量系统"}, {"商业、旅馆建筑", "粗、中效过滤"}, "0.74"},
        {kFanTable, {"普通机械通风系统"}, {}, "0.32"},
        {kWaterTable, {}, {"两管制热水管道", "严寒地区"}, "0.00577"},
        {kWaterTable, {}, {"两管制热水管道", "寒冷地区/夏热冬冷地区"}, "0.00618"},
        {kWaterTable, {}, {"两管制热水管道", "夏热冬暖地区"}, "0.00865"},
        {kWaterTable, {}, {"四管制热水管道"}, "0.00673"},
        {kWaterTable, {}, {"空调冷水管道"}, "0.0241"},
    };
    // Counts the value cells in the library's own data, so that a value added there without a row
    // above stops the test before a viewer is opened.
    std::size_t valueCells = 0;
    for (const auto* table : hesklor::StandardTables())
        valueCells += hesklor::ValueCells(*table).size();
    ASSERT_EQ(printed.size(), valueCells) << "every value cell of the three tables";

    for (const Printed& p : printed) {
        const std::string name = Joined(p.rowHeaders, p.columnHeaders);
        AccessibleFacts facts;
        // Every row opens a viewer of its own, because a double click on a value ends the query.
        const Outcome outcome = Query(p.title, [&](WindowHandle viewer) {
            const ViewerCell* cell = CellAt(ViewerCells(viewer), p.rowHeaders, p.columnHeaders);
            if (!cell) {
                Close(viewer);
                return;
            }
            // The accessible facts are read before the double click, while the cell's window still
            // exists, and are kept outside the callback for the checks below.
            facts = AccessibleOf(cell->window);
            DoubleClick(cell->window);
        });
        EXPECT_TRUE(outcome.shown);
        // Without a choice there is no value worth comparing, so the test stops here and names the
        // cell.
        ASSERT_TRUE(outcome.chosen) << name;
        EXPECT_EQ(outcome.value, p.value) << name;
        // Looks the same cell up in the library's data by its joined name, so that the printed
        // value, the viewer's answer and the data must all agree.
        const hesklor::TableCell* data =
            hesklor::FindValueCell(*hesklor::FindStandardTable(p.title), name);
        ASSERT_NE(data, nullptr) << name;
        EXPECT_EQ(outcome.value, data->text) << name;
        // What a screen reader says of it: the value, then where it stands.
        EXPECT_EQ(facts.name, p.value);
        EXPECT_EQ(facts.description, name);
        EXPECT_EQ(facts.role, kRoleCell);
    }
}

TEST(TableViewer, ArrowKeysMoveBetweenValuesAndEnterChooses) {
    using enum Key;
    struct Case {
        const char* title;
        std::vector<Key> keys;
        const char* chosen;
    };
    // In the third case the keys pass 0.48, 0.46, 0.51, 0.62, 0.67 and 0.32; the fifth Down stays
    // on 0.32 and Up returns to 0.67. The edges do not wrap: the water table has five values in
    // one row, and a fifth Right, like the Down after it, leaves the selection on 0.0241.
    const Case cases[] = {
        {kFanTable, {}, "0.42"}, // the first value is selected as the viewer opens
        {kFanTable, {Down, Right}, "0.53"},
        // The merged bottom row is one stop; up again returns to the column come down.
        {kFanTable, {Right, Right, Down, Down, Down, Down, Down, Up}, "0.67"},
        {kFanTable, {Left, Up, Down, Down, Down, Down, Right}, "0.32"},
        // The grid is one tab stop: Tab leaves it for 关闭, Shift+Tab returns to the selection.
        {kFanTable, {Down, Tab, ShiftTab}, "0.47"},
        {kCopTable, {Down, Down, Down, Down, Left}, "4.30"},
        {kWaterTable, {Right, Right, Right, Right, Right, Down}, "0.0241"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Query(c.title, [&](WindowHandle) {
            // The focus is asked for again before each key, because an arrow moves it to another
            // cell's window and Tab moves it to the button.
            for (const Key key : c.keys)
                PressKey(Focused(), key);
            PressKey(Focused(), Enter);
        });
        EXPECT_TRUE(outcome.chosen) << c.chosen;
        EXPECT_EQ(outcome.value, c.chosen);
    }
}

TEST(TableViewer, LeavingWithoutAChoiceChoosesNothing) {
    // Each entry has to end the viewer by itself; the loop below runs them all against the same
    // expectations.
    const std::vector<std::function<void(WindowHandle)>> leaves = {
        [](WindowHandle) { PressKey(Focused(), Key::Escape); },
        [](WindowHandle) {
            PressKey(Focused(), Key::Tab); // to 关闭, where Enter presses it
            PressKey(Focused(), Key::Enter);
        },
        [](WindowHandle) {
            PressKey(Focused(), Key::Tab);
            Click(Focused());
        },
        [](WindowHandle viewer) {
            MouseClick(CellWithText(ViewerCells(viewer), "0.48")->window); // selected, not chosen
            Close(viewer);                                                 // the close box
        },
        [](WindowHandle viewer) {
            // Headers and captions are never chosen: the viewer stays open.
            for (const char* header : {"系统型式", "办公建筑", "粗效过滤", "两管制定风量系统"})
                DoubleClick(CellWithText(ViewerCells(viewer), header)->window);
            EXPECT_TRUE(IsShown(viewer));
            // 0.42 is the value selected when the viewer opens, so finding it still focused shows
            // that the four double clicks moved nothing.
            EXPECT_EQ(Text(Focused()), "0.42") << "a click on a header selects nothing";
            PressKey(Focused(), Key::Escape);
        },
    };
    for (const auto& leave : leaves) {
        const Outcome outcome = Query(kFanTable, leave);
        // Shown and chosen are separate facts: here the table was displayed, yet no value came
        // back.
        EXPECT_TRUE(outcome.shown);
        EXPECT_FALSE(outcome.chosen);
    }
}

TEST(TableViewer, ShowsTheSelectionAndWhereTheFocusIs) {
    Query(kFanTable, [](WindowHandle viewer) {
        const std::vector<ViewerCell> cells = ViewerCells(viewer);
        const WindowHandle first = CellWithText(cells, "0.42")->window;
        const WindowHandle other = CellWithText(cells, "0.69")->window;
        EXPECT_TRUE(PaintsSelected(first));
        EXPECT_FALSE(PaintsSelected(other));
        // A single click selects without choosing, so the viewer stays open for the checks that
        // follow.
        MouseClick(other);
        EXPECT_EQ(Focused(), other) << "a click selects and focuses a value";
        EXPECT_TRUE(PaintsSelected(other));
        EXPECT_FALSE(PaintsSelected(first));
        // The focus mark: the selected cell paints differently once the focus is on 关闭.
        const auto focused = PaintedColours(other);
        // The colours were recorded while the cell had the focus, so they must be taken before
        // this key moves it away.
        PressKey(other, Key::Tab);
        EXPECT_EQ(Text(Focused()), "关闭");
        EXPECT_TRUE(PaintsSelected(other)) << "still selected";
        // The cell is selected both times, so the difference in colours comes from the focus and
        // not from the selection.
        EXPECT_NE(PaintedColours(other), focused);
        PressKey(Focused(), Key::Escape);
    });
}

TEST(TableViewer, TellsScreenReadersEachCellAndItsHeaders) {
    Query(kFanTable, [](WindowHandle viewer) {
        const AccessibleFacts first = AccessibleOf(Focused());
        EXPECT_EQ(first.name, "0.42");
        EXPECT_EQ(first.description, "两管制定风量系统/办公建筑/粗效过滤");
        EXPECT_EQ(first.role, kRoleCell);
        // The mask keeps just these four bits, so other states the cell may report do not disturb
        // the comparison.
        EXPECT_EQ(first.state & (kSelected | kFocused | kFocusable | kSelectable),
                  kSelected | kFocused | kFocusable | kSelectable);
        EXPECT_EQ(first.defaultAction, "选取");

        // Moving the selection moves the focus, which the system announces.
        const std::vector<WindowHandle> events =
            FocusEventsDuring([] { PressKey(Focused(), Key::Down); });
        // Calling back() on an empty list is undefined, so the test stops here if no event came.
        ASSERT_FALSE(events.empty());
        // Only the last event is compared, which leaves room for others raised while the key is
        // handled.
        EXPECT_EQ(events.back(), Focused());
        const AccessibleFacts next = AccessibleOf(events.back());
        EXPECT_EQ(next.name, "0.47");
        EXPECT_EQ(next.description, "四管制定风量系统/办公建筑/粗效过滤");
        // The state of the cell just left is read again after the move, since the selection must
        // leave it and not merely be added to the new one.
        EXPECT_EQ(AccessibleOf(CellWithText(ViewerCells(viewer), "0.42")->window).state & kSelected,
                  0);

        const std::vector<ViewerCell> cells = ViewerCells(viewer);
        const AccessibleFacts column = AccessibleOf(CellWithText(cells, "办公建筑")->window);
        EXPECT_EQ(column.name, "办公建筑");
        EXPECT_EQ(column.role, kRoleColumnHeader);
        EXPECT_EQ(column.state & kFocusable, 0);
        EXPECT_EQ(AccessibleOf(CellWithText(cells, "普通机械通风系统")->window).role,
                  kRoleRowHeader);
        PressKey(Focused(), Key::Escape);
    });
}

TEST(TableViewer, ShowsTheTableAsPrinted) {
    Query(kFanTable, [](WindowHandle viewer) {
        EXPECT_EQ(Text(viewer), kFanTable) << "titled by the table";
        // The whole list is compared in order, so an extra, missing or moved control fails as
        // surely as a changed text.
        EXPECT_EQ(
            ControlTexts(viewer),
            (std::vector<std::string>{
                kStandard, kFanTable, kFanTable, // the grid is named by its table too
                "注：1  普通机械通风系统中不包括厨房等需要特定过滤装置的房间的通风系统\r\n"
                "　　2  严寒地区增设预热盘管时, 单位风量耗功率可增加0.035[W/(m^3/h)]\r\n"
                "　　3  当空气调节机组内采用湿膜加湿方法时, 单位风量耗功率可增加0.053[W/(m^3/h)]",
                "双击表中的数值即可选取（或选中后按 Enter 键）。", "关闭"}));
        const std::vector<ViewerCell> cells = ViewerCells(viewer);
        // A merged cell counts once in the data and must also be one cell on screen.
        EXPECT_EQ(cells.size(), hesklor::FindStandardTable(kFanTable)->cells.size());
        // Merged cells as printed.
        const Rect office = CellWithText(cells, "办公建筑")->place;
        // 粗效过滤 heads a column under each building type. The search returns the first, which the
        // edges below require to be the one under 办公建筑.
        const Rect coarse = CellWithText(cells, "粗效过滤")->place;
        const Rect fine = CellWithText(cells, "粗、中效过滤")->place;
        // The merged header must begin with its first filter column and end with its second.
        EXPECT_EQ(office.left, coarse.left);
        EXPECT_EQ(office.right, fine.right);
        // The single value of the bottom row spans all four value columns, from the left edge of
        // 0.42 to the right edge of 0.52 in the top row.
        const Rect general = CellWithText(cells, "0.32")->place;
        EXPECT_EQ(general.left, CellWithText(cells, "0.42")->place.left);
        EXPECT_EQ(general.right, CellWithText(cells, "0.52")->place.right);
        // Nothing cut off: every text fits its cell, every cell and control the window.
        const Rect client = ClientSize(viewer);
        for (const ViewerCell& cell : cells) {
            EXPECT_EQ(FontFace(cell.window), "宋体");
            // The width must be strictly smaller than the cell, while a line may be exactly as
            // high as its cell.
            EXPECT_LT(TextWidth(cell.window), cell.place.right - cell.place.left) << cell.text;
            EXPECT_LE(LineHeight(cell.window), cell.place.bottom - cell.place.top) << cell.text;
            EXPECT_TRUE(cell.place.left >= 0 && cell.place.right <= client.right &&
                        cell.place.top >= 0 && cell.place.bottom <= client.bottom)
                << cell.text;
        }
        // Tab moves the focus from the grid to the closing button, which gives the test its window
        // without searching for it.
        PressKey(Focused(), Key::Tab);
        const Rect close = PlaceInDialog(Focused());
        EXPECT_EQ(Text(Focused()), "关闭");
        EXPECT_TRUE(close.left >= 0 && close.right <= client.right &&
                    close.bottom <= client.bottom);
        PressKey(Focused(), Key::Escape);
    });
}

TEST(TableViewer, SaysSoWhenItHasNoTableOfThatTitle) {
    // Filled while the window is open and compared after it has closed.
    std::vector<std::string> texts;
    const Outcome outcome = Query("表9.9.9 没有这张表", [&](WindowHandle viewer) {
        texts = ControlTexts(viewer);
        EXPECT_TRUE(ViewerCells(viewer).empty()) << "no grid";
        // With no grid to take it, the focus starts on the button, so Enter alone closes the
        // window.
        EXPECT_EQ(Text(Focused()), "关闭");
        PressKey(Focused(), Key::Enter); // presses it
    });
    // A window did open, as its texts prove; shown is false because no table was displayed in it.
    EXPECT_FALSE(outcome.shown);
    EXPECT_FALSE(outcome.chosen);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         kStandard, "表9.9.9 没有这张表",
                         "本表格查询工具中没有“表9.9.9 没有这张表”，无法选取数据。", "关闭"}));
}

} // namespace
