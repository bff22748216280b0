// Random use of each Win32 dialog (the session itself: tests/support/random_use_session.h).
// Limits are picked in the real table viewer (hesklor.dll), from the standard's own cells.
#include <gtest/gtest.h>

#include "checks/cop_dlg.h"
#include "checks/ehr_dlg.h"
#include "checks/pcl_dlg.h"
#include "checks/wst_eer_dlg.h"
#include "dialog_test.h"
#include "hesklor/tables/standard_table.h"
#include "random_use_session.h"
#include "viewer_inspect.h"

namespace {

// Fewer than the Qt sessions: each action goes through Wine.
constexpr int kActions = 600;

// Turns each action a random session asks for into window input on one dialog, addressed by
// control id. It holds a reference, so the dialog must outlive it.
class Win32Driver : public random_use::Driver {
public:
    explicit Win32Driver(CDialog& dlg) : m_dlg(dlg) {}

    // The leading :: is needed here and in the other forwarders like it: inside the class the
    // plain name finds the member, which hides the free helper.
    std::string Text(int id) override { return ::Text(m_dlg, id); }
    void Type(int id, const std::string& text) override { TypeInto(m_dlg, id, text); }
    void Paste(int id, const std::string& text) override {
        win32_test::PasteInto(Control(m_dlg, id), text);
    }
    void Click(int id) override { ::Click(m_dlg, id); }
    void PressEnter(int id) override { PressKey(m_dlg, id, Key::Enter); }
    std::optional<Colour> VerdictColour(int id) override { return ::VerdictColour(m_dlg, id); }
    int ListCount(int id) override { return win32_test::ListCount(Control(m_dlg, id)); }
    void PickListItem(int id, int index) override {
        win32_test::PickListItem(Control(m_dlg, id), index);
    }
    std::optional<std::string> PickFromViewer(int queryButton, const char* title,
                                              random_use::TextSource& source) override {
        // The title has to be one that FindStandardTable knows, since its result is dereferenced
        // at once.
        const auto cells = hesklor::ValueCells(*hesklor::FindStandardTable(title));
        // Null means that the viewer is to be left without a choice; otherwise one value cell is
        // drawn at random.
        const hesklor::TableCell* cell =
            source.Chance(10) ? nullptr
                              : cells[static_cast<std::size_t>(source.Below(int(cells.size())))];
        // Queued before the click that opens the viewer. The pointer is captured by value, so the
        // callback needs nothing else from this function.
        win32_test::OnNextWindow([cell](WindowHandle viewer) {
            if (!cell) {
                win32_test::PressKey(win32_test::Focused(), Key::Escape);
                return;
            }
            // Any cell of that text gives the same text.
            for (const win32_test::ViewerCell& shown : win32_test::ViewerCells(viewer)) {
                if (shown.text == cell->text) {
                    win32_test::DoubleClick(shown.window);
                    return;
                }
            }
            ADD_FAILURE() << "the viewer shows no " << cell->text;
            // No cell was double-clicked, so the viewer is still open and has to be closed here.
            win32_test::Close(viewer);
        });
        ::Click(m_dlg, queryButton);
        // An empty optional tells the session that no limit was picked, as opposed to a cell's
        // text.
        if (!cell) return std::nullopt;
        return std::string(cell->text);
    }
    void LeaveViewer(int queryButton) override {
        win32_test::OnNextWindow(
            [](WindowHandle) { win32_test::PressKey(win32_test::Focused(), Key::Escape); });
        ::Click(m_dlg, queryButton);
    }

private:
    CDialog& m_dlg;
};

// The log comes before the dialog, so it is in place for any message box the dialog brings up. The
// driver is built inside the modal loop, where the dialog's controls exist.
template <class TDialog> void RandomUse(void (*session)(random_use::Driver&, int)) {
    MessageLog log; // every message box answered with OK
    TDialog dlg;
    RunModal(dlg, [&] {
        Win32Driver driver(dlg);
        session(driver, kActions);
    });
}

TEST(RandomUse, EhrDialog) {
    RandomUse<CEhrDlg>(random_use::RandomEhrSession);
}
TEST(RandomUse, CopDialog) {
    RandomUse<CCopDlg>(random_use::RandomCopSession);
}
TEST(RandomUse, PclDialog) {
    RandomUse<CPclDlg>(random_use::RandomPclSession);
}
TEST(RandomUse, WstEERDialog) {
    RandomUse<CWstEERDlg>(random_use::RandomWstSession);
}

} // namespace
