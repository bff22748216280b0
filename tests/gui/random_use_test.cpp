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

#include <cmath>
#include <map>
#include <optional>
#include <random>

#include "checks/cop_dlg.h"
#include "checks/cop_rule.h"
#include "checks/ehr_dlg.h"
#include "checks/ehr_rule.h"
#include "checks/fan_rule.h"
#include "checks/pcl_dlg.h"
#include "checks/water_rule.h"
#include "checks/wst_eer_dlg.h"
#include "frame/number.h"
#include "frame/tolerance.h"
#include "gui_test.h"
#include "hesklor/QueryDlgControlor.h"
#include "hesklor/table_override.h"
#include "hesklor/tables/standard_table.h"
#include "res/resource.h"

namespace {

constexpr int kActions = 1500;

struct Verdict {
    QString text;
    QColor colour;
    std::map<int, QString> results; // result fields and lines that come with it
};

bool AllFinite(std::initializer_list<double> values) {
    for (const double value : values) {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

Verdict Judged(bool complies, const char* compliant, const char* nonCompliant, std::map<int, QString> results) {
    return {Utf8(complies ? compliant : nonCompliant), complies ? kDarkGreen : kRed, std::move(results)};
}

// Everything a user might type or paste into a numeric field.
class TextSource {
public:
    explicit TextSource(unsigned seed) : m_random(seed) {}

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool Chance(int percent) { return Below(100) < percent; }

    // Printable text, as typed key by key: mostly numbers an engineer might enter, some of them
    // extreme, some with a unit or a stray character after them; then junk, long text, nothing.
    QString Typed() {
        const int roll = Below(100);
        if (roll < 5)
            return {};
        if (roll < 50)
            return Plausible();
        if (roll < 60)
            return Pieces(150 + Below(450));
        return Pieces(1 + Below(6));
    }
    // What a spreadsheet puts on the clipboard: a cell with its line end or tab, or more cells.
    QString Pasted() {
        static const char* const kEnds[] = {"", "\n", "\r\n", "\t", "\t3\t4\n"};
        return Typed() + Utf8(kEnds[Below(std::size(kEnds))]);
    }

private:
    QString Plausible() {
        static const char* const kExtremes[] = {"0", "-0", "100", "1e999", "-1e999", "1e-400", "1e308", "-5", "0.0"};
        static const char* const kTails[] = {"", "", "", "", " kW", "%", "水", ",5", "e", "d2", "　"};
        QString number;
        const int form = Below(4);
        if (form == 0)
            number = QString::number(Below(201));
        else if (form == 1)
            number = QString::number(Below(2000) / 10.0 + Below(1000) / 1000.0, 'f', 1 + Below(3));
        else if (form == 2)
            number = QString::number(1 + Below(9)) + Utf8(Chance(50) ? "e" : "d") + QString::number(Below(5) - 2);
        else
            number = Utf8(kExtremes[Below(std::size(kExtremes))]);
        return number + Utf8(kTails[Below(std::size(kTails))]);
    }

    QString Pieces(int count) {
        static const char* const kPieces[] = {
            "0", "1", "2", "5", "7", "9", "12", "50", "80", "100", "528", "1163", "0.5", "-", "+", ".",
            "e", "E", "d", "D", "e-", "e+", "3", " ", ",", "%", "1e308", "1e999", "1e-400", "-0", "inf",
            "nan", "0x1A", "水", "冷", "风机", "０", "５", "．", "　", "ｅ", "abc", "１２", "€", "½",
        };
        QString text;
        for (int i = 0; i < count; ++i)
            text += Utf8(kPieces[Below(std::size(kPieces))]);
        return text;
    }

    std::mt19937 m_random;
};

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
            NoteProgress();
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

    double Number(int id) { return ReadNumber(Text(m_dlg, id).toStdString()); }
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
        TypeInto(m_inputs[m_source.Below(m_inputs.size())], m_source.Typed());
    }

    void PasteSomewhere() {
        const int id = m_inputs[m_source.Below(m_inputs.size())];
        QWidget* control = Control(m_dlg, id);
        auto* edit = qobject_cast<QLineEdit*>(control);
        if (auto* combo = qobject_cast<QComboBox*>(control))
            edit = combo->lineEdit();
        const QString text = m_source.Pasted();
        QApplication::clipboard()->setText(text);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        // The field takes the first line; a tab stays in it.
        QString expected = text.section(u'\n', 0, 0);
        expected.remove(u'\r');
        if (edit->text() != expected)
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
        const double n = Number(IDC_EHR_SHAFT_POWER), q = Number(IDC_EHR_HEAT_LOAD), eta = Number(IDC_EHR_EFFICIENCY);
        const double dt = Number(IDC_EHR_DELTA_T), length = Number(IDC_EHR_LENGTH);
        if (!EfficiencyAccepted(eta))
            return std::nullopt;
        const double actual = ehr::ActualRatio(n, q, eta), allowed = ehr::AllowedRatio(dt, length);
        if (!AllFinite({n, q, dt, length, actual, allowed}))
            return std::nullopt;
        return Judged(ehr::Complies(actual, allowed), ehr::kCompliantText, ehr::kNonCompliantText,
                      {{IDC_EHR_ACTUAL_LINE, Utf8(ehr::kActualLinePrefix) + QString::fromStdString(FormatFixed6(actual))},
                       {IDC_EHR_ALLOWED_LINE, Utf8(ehr::kAllowedLinePrefix) + QString::fromStdString(FormatFixed6(allowed))}});
    }
};

class CopSession : public Session {
public:
    explicit CopSession(CCopDlg& dlg)
        : Session(dlg, 1015, {IDC_COP_CAPACITY, IDC_COP_VALUE}, IDC_COP_VERDICT, {}) {}

protected:
    std::optional<Verdict> Expected() override {
        const QString capacityText = Text(Dialog(), IDC_COP_CAPACITY), copText = Text(Dialog(), IDC_COP_VALUE);
        const double capacity = capacityText.isEmpty() ? 0.0 : Number(IDC_COP_CAPACITY);
        const double cop = copText.isEmpty() ? 0.0 : Number(IDC_COP_VALUE);
        if (m_type < 0)
            return Verdict{Utf8(cop::kUnknownTypeText), kRed, {}};
        const std::optional<double> minimum = cop::MinimumCop(m_type, capacity);
        if (!minimum || !AllFinite({capacity, cop}))
            return std::nullopt;
        const bool complies = cop::Complies(cop, *minimum);
        return Verdict{QString::fromStdString(cop::VerdictText(complies, *minimum)), complies ? kDarkGreen : kRed, {}};
    }

    void OtherAction() override {
        auto* list = ControlAs<QComboBox>(Dialog(), IDC_COP_TYPE);
        if (Source().Chance(40)) {
            TypeInto(IDC_COP_TYPE, Source().Chance(50) ? Utf8(cop::TypeTexts()[Source().Below(5)]) : Source().Typed());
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
        if (!m_limitText)
            return std::nullopt;
        const double picked = ReadNumber(m_limitText->toStdString());
        if (!(picked >= 0))
            return std::nullopt;
        const double pressure = Number(IDC_PCL_PRESSURE), eta = Number(IDC_PCL_EFFICIENCY);
        const double limit = fan::EffectiveLimit(picked, m_preheat, Number(IDC_PCL_PREHEAT_ALLOWANCE), m_wetFilm,
                                                 Number(IDC_PCL_WET_FILM_ALLOWANCE));
        if (!EfficiencyAccepted(eta))
            return std::nullopt;
        const double ws = fan::UnitPower(pressure, eta);
        if (!AllFinite({pressure, limit, ws}))
            return std::nullopt;
        return Judged(fan::Complies(ws, limit), fan::kCompliantText, fan::kNonCompliantText,
                      {{IDC_PCL_RESULT, QString::fromStdString(FormatFixed6(ws))}});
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
        if (!m_limitText)
            return std::nullopt;
        const double maximum = ReadNumber(m_limitText->toStdString());
        if (!(maximum >= 0))
            return std::nullopt;
        const double head = Number(IDC_WST_HEAD), dt = Number(IDC_WST_DELTA_T), eta = Number(IDC_WST_EFFICIENCY);
        if (!EfficiencyAccepted(eta))
            return std::nullopt;
        const double ratio = water::TransportRatio(head, dt, eta);
        if (!AllFinite({head, dt, maximum, ratio}))
            return std::nullopt;
        return Judged(water::Complies(ratio, maximum), water::kCompliantText, water::kNonCompliantText,
                      {{IDC_WST_RESULT, QString::fromStdString(FormatFixed6(ratio))}});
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
