// Random use of each Qt dialog (the session itself: tests/support/random_use_session.h).
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "checks/cop_dlg.h"
#include "checks/ehr_dlg.h"
#include "checks/pcl_dlg.h"
#include "checks/wst_eer_dlg.h"
#include "gui_test.h"
#include "hesklor/QueryDlgControlor.h"
#include "hesklor/table_override.h"
#include "hesklor/tables/standard_table.h"
#include "random_use_session.h"

namespace {

// The number of actions handed to each session.
constexpr int kActions = 1500;

using random_use::Colour;

// The Qt dialogs, driven as gui_test.h drives them.
class QtDriver : public random_use::Driver {
public:
    // Keeps a reference, so the dialog must outlive the driver.
    explicit QtDriver(CDialog& dlg) : m_dlg(dlg) {}

    // A long session is progress, not a stuck window.
    void NextAction() override { NoteProgress(); }

    // A drop-down list is asked for first because its text is the current item or what was typed
    // into it. Other controls go to the free Text function, which needs the :: because this member
    // hides it.
    std::string Text(int id) override {
        if (auto* combo = ControlAs<QComboBox>(m_dlg, id))
            return combo->currentText().toStdString();
        return ::Text(m_dlg, id).toStdString();
    }
    void Type(int id, const std::string& text) override { TypeInto(m_dlg, id, QString::fromStdString(text)); }
    // Goes through the clipboard and Ctrl+V, so the field meets a whole text at once and not key
    // by key. Everything is selected first, so the paste replaces the old text.
    void Paste(int id, const std::string& text) override {
        QLineEdit* edit = Field(id);
        QApplication::clipboard()->setText(QString::fromStdString(text));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }
    void Click(int id) override { ::Click(m_dlg, id); }
    void PressEnter(int id) override { PressKey(Control(m_dlg, id), Qt::Key_Return); }
    std::optional<Colour> VerdictColour(int id) override {
        static const std::map<QRgb, Colour> kColours = {
            {kBlack.rgb(), Colour::Black}, {kDarkGreen.rgb(), Colour::DarkGreen}, {kRed.rgb(), Colour::Red}};
        const QColor painted = ::VerdictColour(Control(m_dlg, id));
        // A label without a colour of its own gives nullopt. A colour other than the three known
        // ones makes at() throw, so it cannot pass unnoticed.
        if (!painted.isValid())
            return std::nullopt;
        return kColours.at(painted.rgb());
    }
    int ListCount(int id) override { return ControlAs<QComboBox>(m_dlg, id)->count(); }
    void PickListItem(int id, int index) override { ::PickListItem(ControlAs<QComboBox>(m_dlg, id), index); }

    // Returns the text of the cell picked, or nullopt where no limit was taken: the viewer was
    // left with Escape or the cell was blank. The session can then hold the dialog against it.
    std::optional<std::string> PickFromViewer(int queryButton, const char* title,
                                              random_use::TextSource& source) override {
        // Now and then the viewer shows odd cells of its own under the same title.
        static const hesklor::TableCell kOdd[] = {
            {0, 0, 1, 1, hesklor::CellRole::Value, "-0.5"}, {0, 1, 1, 1, hesklor::CellRole::Value, "见注"},
            {0, 2, 1, 1, hesklor::CellRole::Value, "1e999"}, {0, 3, 1, 1, hesklor::CellRole::Value, ""},
            {0, 4, 1, 1, hesklor::CellRole::Value, "0"},
        };
        // Declared before the override that refers to it, so it is destroyed after it.
        const hesklor::StandardTable odd = {title, 1, 5, kOdd, {}};
        std::optional<hesklor::CTableOverride> useOdd;
        if (source.Chance(25))
            useOdd.emplace(odd);
        // The cell must be drawn from the table the viewer will show, so the choice follows the
        // override.
        const hesklor::StandardTable& table = useOdd ? odd : *hesklor::FindStandardTable(title);
        const auto cells = hesklor::ValueCells(table);
        // A null cell stands for leaving the viewer with Escape.
        const hesklor::TableCell* cell = source.Chance(10) ? nullptr : cells[source.Below(cells.size())];
        // Queued before the click below, because that click does not return until the viewer has
        // closed.
        OnNextModal([cell](QWidget* viewer) {
            if (cell)
                DoubleClickCell(viewer, cell->row, cell->column);
            else
                QTest::keyClick(viewer, Qt::Key_Escape);
        });
        ::Click(m_dlg, queryButton);
        if (!cell || cell->text[0] == '\0')
            return std::nullopt;
        return std::string(cell->text);
    }
    // Opens the viewer and leaves it without a pick, which must not disturb a limit picked before.
    void LeaveViewer(int queryButton) override {
        OnNextModal([](QWidget* viewer) { QTest::keyClick(viewer, Qt::Key_Escape); });
        ::Click(m_dlg, queryButton);
    }

private:
    // An editable drop-down list is typed into through the line edit inside it; other fields are
    // line edits themselves.
    QLineEdit* Field(int id) {
        if (auto* combo = ControlAs<QComboBox>(m_dlg, id))
            return combo->lineEdit();
        return ControlAs<QLineEdit>(m_dlg, id);
    }

    CDialog& m_dlg;
};

// Runs one session on a newly made dialog. The log comes first, so it is there before the dialog
// and until after it is gone.
template <class TDialog> void RandomUse(void (*session)(random_use::Driver&, int)) {
    MessageLog log; // every message box answered with OK
    TDialog dlg;
    RunModal(dlg, [&] {
        QtDriver driver(dlg);
        session(driver, kActions);
    });
}

// Dialog and session must be paired by hand: the driver passes bare control ids, and nothing in
// the types would catch a session meant for another dialog.
TEST(RandomUse, EhrDialog) { RandomUse<CEhrDlg>(random_use::RandomEhrSession); }
TEST(RandomUse, CopDialog) { RandomUse<CCopDlg>(random_use::RandomCopSession); }
TEST(RandomUse, PclDialog) { RandomUse<CPclDlg>(random_use::RandomPclSession); }
TEST(RandomUse, WstEERDialog) { RandomUse<CWstEERDlg>(random_use::RandomWstSession); }

} // namespace
