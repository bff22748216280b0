// Random use of each dialog, seeded and bounded: text of every kind typed and pasted into every
// field, ticks, picks from the viewer, Enter and clicks, with every message box answered. After
// every action the verdict paints in black, dark green or red; a verdict shown agrees with the
// pure rule recomputed from the fields' texts; and the inputs keep exactly what was typed.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "checks/cop_dlg.h"
#include "checks/cop_rule.h"
#include "checks/ehr_dlg.h"
#include "checks/fan_rule.h"
#include "checks/pcl_dlg.h"
#include "checks/water_rule.h"
#include "checks/wst_eer_dlg.h"
#include "gui_test.h"
#include "hesklor/QueryDlgControlor.h"
#include "hesklor/table_override.h"
#include "hesklor/tables/standard_table.h"
#include "random_use_model.h"
#include "res/resource.h"

namespace {

constexpr int kActions = 1500;

using random_use::TextSource;

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

struct Verdict {
    QString text;
    QColor colour;
    std::map<int, QString> results; // result fields and lines that come with it
};

// The shared model's verdict in this toolkit's terms.
std::optional<Verdict> InQt(const std::optional<random_use::Verdict>& expected) {
    if (!expected)
        return std::nullopt;
    static const std::map<random_use::Colour, QColor> kColours = {
        {random_use::Colour::Black, kBlack}, {random_use::Colour::DarkGreen, kDarkGreen}, {random_use::Colour::Red, kRed}};
    Verdict verdict{Utf8(expected->text), kColours.at(expected->colour), {}};
    for (const auto& [id, text] : expected->results)
        verdict.results[id] = Utf8(text);
    return verdict;
}

// One dialog's random session: the actions it offers and the rule that judges its fields.
class Session {
public:
    Session(CDialog& dlg, unsigned seed, std::vector<int> inputs, int verdictLabel, std::vector<int> results)
        : m_dlg(dlg), m_source(seed), m_inputs(std::move(inputs)), m_verdictLabel(verdictLabel),
          m_results(std::move(results)) {}
    virtual ~Session() = default;

    void Run() {
        for (int id : m_inputs)
            m_typed[id] = Text(m_dlg, id);
        Remember();
        for (m_action = 0; m_action < kActions && !::testing::Test::HasFailure(); ++m_action) {
            const int roll = m_source.Below(100);
            if (roll < 35)
                TypeSomewhere();
            else if (roll < 45)
                PasteSomewhere();
            else if (roll < 80)
                Compute();
            else
                OtherAction();
            CheckInvariants();
        }
        Click(m_dlg, IDCANCEL);
    }

protected:
    // The verdict the rule gives for what the fields hold now; nothing when no verdict may show.
    virtual std::optional<Verdict> Expected() = 0;
    virtual void OtherAction() {}
    virtual void CheckMore() {}

    random_use::FieldText Fields() {
        return [this](int id) { return Text(m_dlg, id).toStdString(); };
    }
    TextSource& Source() { return m_source; }
    CDialog& Dialog() { return m_dlg; }

    void TypeInto(int id, const QString& text) {
        ::TypeInto(m_dlg, id, text);
        if (m_typed.count(id))
            m_typed[id] = text;
    }

    // Picks a random value cell of `title`, or leaves without one; returns the chosen text.
    std::optional<QString> PickFromViewer(int queryButton, const char* title) {
        // Now and then the viewer shows odd cells of its own under the same title.
        static const hesklor::TableCell kOdd[] = {
            {0, 0, 1, 1, hesklor::CellRole::Value, "-0.5"}, {0, 1, 1, 1, hesklor::CellRole::Value, "见注"},
            {0, 2, 1, 1, hesklor::CellRole::Value, "1e999"}, {0, 3, 1, 1, hesklor::CellRole::Value, ""},
            {0, 4, 1, 1, hesklor::CellRole::Value, "0"},
        };
        const hesklor::StandardTable odd = {title, 1, 5, kOdd, {}};
        std::optional<hesklor::CTableOverride> useOdd;
        if (m_source.Chance(25))
            useOdd.emplace(odd);
        const hesklor::StandardTable& table = useOdd ? odd : *hesklor::FindStandardTable(title);
        const auto cells = hesklor::ValueCells(table);
        const hesklor::TableCell* cell = m_source.Chance(10) ? nullptr : cells[m_source.Below(cells.size())];
        OnNextModal([cell](QWidget* viewer) {
            if (cell)
                DoubleClickCell(viewer, cell->row, cell->column);
            else
                QTest::keyClick(viewer, Qt::Key_Escape);
        });
        Click(m_dlg, queryButton);
        if (!cell || cell->text[0] == '\0')
            return std::nullopt;
        return Utf8(cell->text);
    }

private:
    void TypeSomewhere() {
        TypeInto(m_inputs[m_source.Below(m_inputs.size())], Utf8(m_source.Typed()));
    }

    void PasteSomewhere() {
        const int id = m_inputs[m_source.Below(m_inputs.size())];
        QWidget* control = Control(m_dlg, id);
        auto* edit = qobject_cast<QLineEdit*>(control);
        if (auto* combo = qobject_cast<QComboBox*>(control))
            edit = combo->lineEdit();
        const std::string text = m_source.Pasted();
        QApplication::clipboard()->setText(Utf8(text));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        if (edit->text() != Utf8(random_use::PastedFieldText(text)))
            ADD_FAILURE() << "action " << m_action << ": pasting gave \"" << edit->text().toStdString() << "\"";
        OnTyped(id, edit->text());
    }

    void OnTyped(int id, const QString& text) {
        if (m_typed.count(id))
            m_typed[id] = text;
    }

    void Compute() {
        const std::optional<Verdict> expected = Expected();
        if (m_source.Chance(50))
            Click(m_dlg, IDOK);
        else
            PressKey(Control(m_dlg, m_inputs[m_source.Below(m_inputs.size())]), Qt::Key_Return);
        if (expected) {
            m_verdict = expected->text;
            m_colour = expected->colour;
            for (const auto& [id, text] : expected->results)
                m_resultTexts[id] = text;
        }
        CheckVerdict("after computing");
    }

    void Remember() {
        m_verdict = Text(m_dlg, m_verdictLabel);
        m_colour = kBlack;
        for (int id : m_results)
            m_resultTexts[id] = Text(m_dlg, id);
    }

    void CheckVerdict(const char* when) {
        QWidget* label = Control(m_dlg, m_verdictLabel);
        const QColor painted = VerdictColour(label);
        if (!painted.isValid()) {
            ADD_FAILURE() << "action " << m_action << ": the verdict paints in no single verdict colour";
            return;
        }
        if (Text(m_dlg, m_verdictLabel) != m_verdict || painted != m_colour)
            ADD_FAILURE() << "action " << m_action << " " << when << ": verdict \""
                          << Text(m_dlg, m_verdictLabel).toStdString() << "\", expected \""
                          << m_verdict.toStdString() << "\"";
        for (const auto& [id, text] : m_resultTexts) {
            if (Text(m_dlg, id) != text)
                ADD_FAILURE() << "action " << m_action << ": result " << id << " is \""
                              << Text(m_dlg, id).toStdString() << "\", expected \"" << text.toStdString() << "\"";
        }
    }

    void CheckInvariants() {
        CheckVerdict("");
        for (const auto& [id, text] : m_typed) {
            if (Text(m_dlg, id) != text)
                ADD_FAILURE() << "action " << m_action << ": field " << id << " no longer holds what was typed";
        }
        CheckMore();
    }

    CDialog& m_dlg;
    TextSource m_source;
    std::vector<int> m_inputs;
    int m_verdictLabel;
    std::vector<int> m_results;
    std::map<int, QString> m_typed;
    std::map<int, QString> m_resultTexts;
    QString m_verdict;
    QColor m_colour;
    int m_action = 0;
};

class EhrSession : public Session {
public:
    explicit EhrSession(CEhrDlg& dlg)
        : Session(dlg, 1043, {IDC_EHR_SHAFT_POWER, IDC_EHR_HEAT_LOAD, IDC_EHR_EFFICIENCY, IDC_EHR_DELTA_T, IDC_EHR_LENGTH},
                  IDC_EHR_VERDICT, {IDC_EHR_ACTUAL_LINE, IDC_EHR_ALLOWED_LINE}) {}

protected:
    std::optional<Verdict> Expected() override {
        return InQt(random_use::ExpectedEhr(Fields()));
    }
};

class CopSession : public Session {
public:
    explicit CopSession(CCopDlg& dlg)
        : Session(dlg, 1015, {IDC_COP_CAPACITY, IDC_COP_VALUE}, IDC_COP_VERDICT, {}) {}

protected:
    std::optional<Verdict> Expected() override {
        return InQt(random_use::ExpectedCop(m_type, Fields()));
    }

    void OtherAction() override {
        auto* list = ControlAs<QComboBox>(Dialog(), IDC_COP_TYPE);
        if (Source().Chance(40)) {
            TypeInto(IDC_COP_TYPE, Utf8(Source().Chance(50) ? cop::TypeTexts()[Source().Below(5)] : Source().Typed()));
            m_type = -1;
            m_listText = list->currentText();
        } else if (Source().Chance(80)) {
            m_type = Source().Below(5);
            PickListItem(list, m_type);
            m_listText = list->currentText();
        } else {
            OnNextModal([](QWidget* viewer) { QTest::keyClick(viewer, Qt::Key_Escape); });
            Click(Dialog(), IDC_COP_QUERY);
        }
    }

    void CheckMore() override {
        auto* list = ControlAs<QComboBox>(Dialog(), IDC_COP_TYPE);
        if (list->count() != 5 || (!m_listText.isNull() && list->currentText() != m_listText))
            ADD_FAILURE() << "the type list changed by itself";
    }

private:
    int m_type = 0;
    QString m_listText;
};

class PclSession : public Session {
public:
    explicit PclSession(CPclDlg& dlg)
        : Session(dlg, 1026, {IDC_PCL_PRESSURE, IDC_PCL_EFFICIENCY}, IDC_PCL_VERDICT, {IDC_PCL_RESULT}) {}

protected:
    std::optional<Verdict> Expected() override {
        const std::optional<std::string> picked =
            m_limitText ? std::optional(m_limitText->toStdString()) : std::nullopt;
        return InQt(random_use::ExpectedFan(picked, m_preheat, m_wetFilm, Fields()));
    }

    void OtherAction() override {
        const int roll = Source().Below(3);
        if (roll == 0) {
            Click(Dialog(), IDC_PCL_PREHEAT_COIL);
            m_preheat = !m_preheat;
        } else if (roll == 1) {
            Click(Dialog(), IDC_PCL_WET_FILM);
            m_wetFilm = !m_wetFilm;
        } else if (auto text = PickFromViewer(IDC_PCL_QUERY, fan::kTableTitle)) {
            m_limitText = text;
        }
    }

    void CheckMore() override {
        if (Text(Dialog(), IDC_PCL_PREHEAT_ALLOWANCE) != Utf8(m_preheat ? "0.035" : "0.0") ||
            Text(Dialog(), IDC_PCL_WET_FILM_ALLOWANCE) != Utf8(m_wetFilm ? "0.053" : "0.0"))
            ADD_FAILURE() << "an allowance field does not mirror its box";
        const QString label = Utf8(fan::kLimitPrefix) + m_limitText.value_or(QString());
        if (m_limitText && Text(Dialog(), IDC_PCL_LIMIT_LABEL) != label)
            ADD_FAILURE() << "the limit label shows more than the picked text";
    }

private:
    bool m_preheat = false;
    bool m_wetFilm = false;
    std::optional<QString> m_limitText;
};

class WstSession : public Session {
public:
    explicit WstSession(CWstEERDlg& dlg)
        : Session(dlg, 1007, {IDC_WST_HEAD, IDC_WST_DELTA_T, IDC_WST_EFFICIENCY}, IDC_WST_VERDICT, {IDC_WST_RESULT}) {}

protected:
    std::optional<Verdict> Expected() override {
        const std::optional<std::string> picked =
            m_limitText ? std::optional(m_limitText->toStdString()) : std::nullopt;
        return InQt(random_use::ExpectedWater(picked, Fields()));
    }

    void OtherAction() override {
        if (auto text = PickFromViewer(IDC_WST_QUERY, water::kTableTitle))
            m_limitText = text;
    }

    void CheckMore() override {
        if (m_limitText && Text(Dialog(), IDC_WST_LIMIT_LABEL) != Utf8(water::kLimitPrefix) + *m_limitText)
            ADD_FAILURE() << "the limit label does not show the picked text";
    }

private:
    std::optional<QString> m_limitText;
};

template <class TDialog, class TSession> void RandomUse() {
    MessageLog log; // every message box answered with OK
    TDialog dlg;
    RunModal(dlg, [&] { TSession(dlg).Run(); });
}

TEST(RandomUse, EhrDialog) { RandomUse<CEhrDlg, EhrSession>(); }
TEST(RandomUse, CopDialog) { RandomUse<CCopDlg, CopSession>(); }
TEST(RandomUse, PclDialog) { RandomUse<CPclDlg, PclSession>(); }
TEST(RandomUse, WstEERDialog) { RandomUse<CWstEERDlg, WstSession>(); }

} // namespace
