// Random use of each check dialog, seeded and bounded, without a toolkit: text of every kind
// typed and pasted into every field, ticks, picks, Enter and clicks, with every message box
// answered. After every action the verdict paints in black, dark green or red; a verdict shown
// agrees with the pure rule recomputed from the fields' texts; and the inputs keep exactly what
// was typed. Each backend's GUI tests drive its real dialogs through a Driver.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "random_use_model.h"

namespace random_use {

// What a session does to a running dialog, the way a user does it, control by ID.
class Driver {
public:
    virtual ~Driver() = default;
    // Each action starts here: a watchdog may count it as progress.
    virtual void NextAction() {}
    // A field's text; a drop-down list's is its field's.
    virtual std::string Text(int id) = 0;
    // Replaces the field's text: select all, type key by key.
    virtual void Type(int id, const std::string& text) = 0;
    // Select all, then Ctrl+V with `text` on the clipboard.
    virtual void Paste(int id, const std::string& text) = 0;
    virtual void Click(int id) = 0;
    virtual void PressEnter(int id) = 0;
    // The one verdict colour the control paints in; nothing for none or several.
    virtual std::optional<Colour> VerdictColour(int id) = 0;
    virtual int ListCount(int id) = 0;
    // Opens the drop-down list and clicks its item.
    virtual void PickListItem(int id, int index) = 0;
    // Opens the table viewer with the query button and double-clicks a random value cell, or
    // leaves without one. The text taken; nothing when none was (or the viewer is missing).
    virtual std::optional<std::string> PickFromViewer(int queryButton, const char* tableTitle,
                                                      TextSource& source) = 0;
    // Opens the table viewer and leaves it without a choice.
    virtual void LeaveViewer(int queryButton) = 0;
};

// One session on the dialog behind `driver`, `actions` long; failures are test failures.
void RandomEhrSession(Driver& driver, int actions);
void RandomCopSession(Driver& driver, int actions);
void RandomPclSession(Driver& driver, int actions);
void RandomWstSession(Driver& driver, int actions);

} // namespace random_use
