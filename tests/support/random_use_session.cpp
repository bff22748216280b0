/*
 * Plays a random series of typing, pasting, computing and other actions on one check dialog and
 * compares the dialog with a model after each. Session::Run holds the loop and the expected texts,
 * while the subclasses supply the rule and, where needed, further actions and checks. Each action
 * changes the dialog and the model together, and CheckInvariants then demands that they agree. The
 * first texts are read from the dialog, but colour, ticks and type index start from fixed values,
 * so a session needs a freshly opened dialog. It ends by clicking Cancel.
 */
#include "random_use_session.h"

#include <gtest/gtest.h>

#include "checks/cop_rule.h"
#include "checks/fan_rule.h"
#include "checks/water_rule.h"
#include "platform/types.h"
#include "res/resource.h"

namespace random_use {

namespace {

// One dialog's random session: the actions it offers and the rule that judges its fields.
class Session {
public:
    Session(Driver& driver, unsigned seed, std::vector<int> inputs, int verdictLabel,
            std::vector<int> results)
        : m_driver(driver), m_source(seed), m_inputs(std::move(inputs)),
          m_verdictLabel(verdictLabel), m_results(std::move(results)) {}
    virtual ~Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void Run(int actions) {
        for (int id : m_inputs)
            m_typed[id] = m_driver.Text(id);
        m_verdict = m_driver.Text(m_verdictLabel);
        // The texts are taken as found, but the label is expected to start black; another colour
        // fails at the first check.
        m_colour = Colour::Black;
        for (int id : m_results)
            m_resultTexts[id] = m_driver.Text(id);
        // A failure ends the loop, since later actions would mostly repeat it, but Cancel is still
        // clicked below. HasFailure also sees failures the test recorded before this session.
        for (m_action = 0; m_action < actions && !::testing::Test::HasFailure(); ++m_action) {
            m_driver.NextAction();
            // Of 100 rolls, 35 type, 10 paste, 35 compute and 20 go to the subclass.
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
        m_driver.Click(IDCANCEL);
    }

protected:
    // The verdict the rule gives for what the fields hold now; nothing when no verdict may show.
    virtual std::optional<Verdict> Expected() = 0;
    virtual void OtherAction() {}
    virtual void CheckMore() {}

    // The texts are fetched from the dialog when the rule asks, not when this is called; the
    // returned function holds this and must not outlive the session.
    FieldText Fields() {
        return [this](int id) { return m_driver.Text(id); };
    }
    Driver& Dialog() { return m_driver; }
    TextSource& Source() { return m_source; }
    int Action() const { return m_action; }

    void Type(int id, const std::string& text) {
        m_driver.Type(id, text);
        // Only the input fields have an entry here; for another control, such as the COP type
        // list, the subclass keeps its own record.
        if (m_typed.count(id)) m_typed[id] = text;
    }

private:
    void TypeSomewhere() { Type(m_inputs[m_source.Below(m_inputs.size())], m_source.Typed()); }

    void PasteSomewhere() {
        const int id = m_inputs[m_source.Below(m_inputs.size())];
        const std::string text = m_source.Pasted();
        m_driver.Paste(id, text);
        // The record takes what the field really holds, so a wrong paste is reported here and not
        // again by CheckInvariants. The comparison counts on Paste replacing the field's old text.
        m_typed[id] = m_driver.Text(id);
        if (m_typed[id] != PastedFieldText(text))
            ADD_FAILURE() << "action " << m_action << ": pasting gave \"" << m_typed[id] << "\"";
    }

    void Compute() {
        // Asked before the click, so that the expectation rests on the fields as they stood when
        // computing began.
        const std::optional<Verdict> expected = Expected();
        if (m_source.Chance(50))
            m_driver.Click(IDOK);
        else
            m_driver.PressEnter(m_inputs[m_source.Below(m_inputs.size())]);
        // With no verdict due, the old text, colour and results stay expected, so a refusal that
        // clears or alters them fails the check.
        if (expected) {
            m_verdict = expected->text;
            m_colour = expected->colour;
            for (const auto& [id, text] : expected->results)
                m_resultTexts[id] = text;
        }
        CheckVerdict("after computing");
    }

    void CheckVerdict(const char* when) {
        const std::optional<Colour> painted = m_driver.VerdictColour(m_verdictLabel);
        if (!painted) {
            ADD_FAILURE() << "action " << m_action
                          << ": the verdict paints in no single verdict colour";
            return;
        }
        const std::string verdict = m_driver.Text(m_verdictLabel);
        if (verdict != m_verdict || *painted != m_colour)
            ADD_FAILURE() << "action " << m_action << " " << when << ": verdict \"" << verdict
                          << "\", expected \"" << m_verdict << "\"";
        for (const auto& [id, text] : m_resultTexts) {
            if (m_driver.Text(id) != text)
                ADD_FAILURE() << "action " << m_action << ": result " << id << " is \""
                              << m_driver.Text(id) << "\", expected \"" << text << "\"";
        }
    }

    void CheckInvariants() {
        CheckVerdict("");
        for (const auto& [id, text] : m_typed) {
            if (m_driver.Text(id) != text)
                ADD_FAILURE() << "action " << m_action << ": field " << id
                              << " no longer holds what was typed";
        }
        CheckMore();
    }

    Driver& m_driver;
    TextSource m_source;
    std::vector<int> m_inputs;
    int m_verdictLabel;
    std::vector<int> m_results;
    std::map<int, std::string> m_typed;
    std::map<int, std::string> m_resultTexts;
    std::string m_verdict;
    Colour m_colour = Colour::Black;
    int m_action = 0;
};

class EhrSession : public Session {
public:
    // The constant seed makes a build repeat its draws from run to run.
    explicit EhrSession(Driver& driver)
        : Session(driver, 1043,
                  {IDC_EHR_SHAFT_POWER, IDC_EHR_HEAT_LOAD, IDC_EHR_EFFICIENCY, IDC_EHR_DELTA_T,
                   IDC_EHR_LENGTH},
                  IDC_EHR_VERDICT, {IDC_EHR_ACTUAL_LINE, IDC_EHR_ALLOWED_LINE}) {}

protected:
    std::optional<Verdict> Expected() override { return ExpectedEhr(Fields()); }
};

class CopSession : public Session {
public:
    explicit CopSession(Driver& driver)
        : Session(driver, 1015, {IDC_COP_CAPACITY, IDC_COP_VALUE}, IDC_COP_VERDICT, {}) {}

protected:
    std::optional<Verdict> Expected() override { return ExpectedCop(m_type, Fields()); }

    void OtherAction() override {
        // The shares come to 40 % typing over the type, 48 % picking an item (80 % of the
        // remaining 60) and 12 % going to LeaveViewer, after which the model stays as it was.
        if (Source().Chance(40)) {
            Type(IDC_COP_TYPE,
                 Source().Chance(50) ? cop::TypeTexts()[Source().Below(5)] : Source().Typed());
            // Typed text counts as no type at all, even when it spells one of the five, so
            // ExpectedCop gives the unknown-type verdict.
            m_type = -1;
            m_listText = Dialog().Text(IDC_COP_TYPE);
        } else if (Source().Chance(80)) {
            m_type = Source().Below(5);
            Dialog().PickListItem(IDC_COP_TYPE, m_type);
            m_listText = Dialog().Text(IDC_COP_TYPE);
        } else {
            Dialog().LeaveViewer(IDC_COP_QUERY);
        }
    }

    void CheckMore() override {
        // The list's text is compared only once an action has set it; until then just the count of
        // 5 is checked.
        if (Dialog().ListCount(IDC_COP_TYPE) != 5 ||
            (m_listText && Dialog().Text(IDC_COP_TYPE) != *m_listText))
            ADD_FAILURE() << "action " << Action() << ": the type list changed by itself";
    }

private:
    int m_type = 0;
    std::optional<std::string> m_listText;
};

class PclSession : public Session {
public:
    explicit PclSession(Driver& driver)
        : Session(driver, 1026, {IDC_PCL_PRESSURE, IDC_PCL_EFFICIENCY}, IDC_PCL_VERDICT,
                  {IDC_PCL_RESULT}) {}

protected:
    std::optional<Verdict> Expected() override {
        return ExpectedFan(m_limitText, m_preheat, m_wetFilm, Fields());
    }

    void OtherAction() override {
        const int roll = Source().Below(3);
        if (roll == 0) {
            Dialog().Click(IDC_PCL_PREHEAT_COIL);
            // The flag is flipped rather than read back, which relies on the box being unticked
            // when the session starts.
            m_preheat = !m_preheat;
        } else if (roll == 1) {
            Dialog().Click(IDC_PCL_WET_FILM);
            m_wetFilm = !m_wetFilm;
        } else if (auto text = Dialog().PickFromViewer(IDC_PCL_QUERY, fan::kTableTitle, Source())) {
            // An empty result leaves the last pick in force.
            m_limitText = text;
        }
    }

    void CheckMore() override {
        if (Dialog().Text(IDC_PCL_PREHEAT_ALLOWANCE) != (m_preheat ? "0.035" : "0.0") ||
            Dialog().Text(IDC_PCL_WET_FILM_ALLOWANCE) != (m_wetFilm ? "0.053" : "0.0"))
            ADD_FAILURE() << "action " << Action()
                          << ": an allowance field does not mirror its box";
        if (m_limitText && Dialog().Text(IDC_PCL_LIMIT_LABEL) != fan::kLimitPrefix + *m_limitText)
            ADD_FAILURE() << "action " << Action()
                          << ": the limit label shows more than the picked text";
    }

private:
    bool m_preheat = false;
    bool m_wetFilm = false;
    // Empty until the first pick; until then ExpectedFan gives nothing and computing must leave
    // verdict and result alone.
    std::optional<std::string> m_limitText;
};

class WstSession : public Session {
public:
    explicit WstSession(Driver& driver)
        : Session(driver, 1007, {IDC_WST_HEAD, IDC_WST_DELTA_T, IDC_WST_EFFICIENCY},
                  IDC_WST_VERDICT, {IDC_WST_RESULT}) {}

protected:
    std::optional<Verdict> Expected() override { return ExpectedWater(m_limitText, Fields()); }

    void OtherAction() override {
        if (auto text = Dialog().PickFromViewer(IDC_WST_QUERY, water::kTableTitle, Source()))
            m_limitText = text;
    }

    void CheckMore() override {
        if (m_limitText && Dialog().Text(IDC_WST_LIMIT_LABEL) != water::kLimitPrefix + *m_limitText)
            ADD_FAILURE() << "action " << Action()
                          << ": the limit label does not show the picked text";
    }

private:
    std::optional<std::string> m_limitText;
};

} // namespace

// The driver must already stand on an open dialog of the matching kind, with its opening values
// still in place.
void RandomEhrSession(Driver& driver, int actions) {
    EhrSession(driver).Run(actions);
}

void RandomCopSession(Driver& driver, int actions) {
    CopSession(driver).Run(actions);
}

void RandomPclSession(Driver& driver, int actions) {
    PclSession(driver).Run(actions);
}

void RandomWstSession(Driver& driver, int actions) {
    WstSession(driver).Run(actions);
}

} // namespace random_use
