/*
 * Lets a test work a dialog while its modal call is still running. RunModal hands over the script
 * before it enters DoModal, and the helpers a script calls find their control by ID through
 * Control. A control that is not there is recorded as a test failure and comes back as null, which
 * the helpers turn into no action or an empty result, so the script itself runs on.
 */
#include "dialog_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "win32_inspect.h"

int RunModal(CDialog& dlg, const std::function<void()>& script) {
    win32_test::Watchdog watchdog;
    bool ran = false;
    // This has to come before DoModal, which does not return until the dialog has closed.
    win32_test::WhenShown([&dlg] { return dlg.GetSafeHandle(); },
                          [&] {
                              ran = true;
                              script();
                              // Ending the dialog here lets DoModal return, so a script that
                              // forgets to close it fails the test instead of hanging it.
                              if (dlg.GetSafeHandle() && win32_test::IsShown(dlg.GetSafeHandle())) {
                                  ADD_FAILURE() << "the dialog is still open after the test script";
                                  dlg.EndDialog(IDCANCEL);
                              }
                          });
    const int result = dlg.DoModal();
    EXPECT_TRUE(ran) << "the test script never ran";
    return result;
}

WindowHandle Control(CDialog& dlg, int id) {
    CWnd* control = dlg.GetDlgItem(id);
    if (!control) ADD_FAILURE() << "no control " << id;
    return control ? control->GetSafeHandle() : nullptr;
}

void TypeInto(CDialog& dlg, int id, const std::string& utf8) {
    if (const WindowHandle field = Control(dlg, id)) win32_test::TypeInto(field, utf8);
}

void Fill(CDialog& dlg, std::initializer_list<FieldText> fields) {
    for (const FieldText& field : fields)
        TypeInto(dlg, field.id, field.text);
}

void PressKey(CDialog& dlg, int id, Key key) {
    if (const WindowHandle control = Control(dlg, id)) win32_test::PressKey(control, key);
}

void Click(CDialog& dlg, int id) {
    if (const WindowHandle button = Control(dlg, id)) win32_test::Click(button);
}

std::string Text(CDialog& dlg, int id) {
    const WindowHandle control = Control(dlg, id);
    return control ? win32_test::Text(control) : std::string();
}

std::optional<Colour> VerdictColour(CDialog& dlg, int id) {
    const WindowHandle label = Control(dlg, id);
    if (!label) return std::nullopt;
    const std::vector<std::uint32_t> painted = win32_test::PaintedColours(label);
    std::optional<Colour> found;
    const std::pair<COLORREF, Colour> kVerdictColours[] = {{RGB(0, 0, 0), Colour::Black},
                                                           {RGB(0, 66, 0), Colour::DarkGreen},
                                                           {RGB(255, 0, 0), Colour::Red}};
    // Painted colours outside the table are ignored. A second match gives nothing: red with white
    // returns Red, red with black returns no value.
    for (const auto& [rgb, colour] : kVerdictColours) {
        if (std::find(painted.begin(), painted.end(), rgb) == painted.end()) continue;
        if (found) return std::nullopt;
        found = colour;
    }
    return found;
}

void random_use::PrintTo(Colour colour, std::ostream* os) {
    // Indexed by the enumerator's value, so the names must keep the order of Colour's values: 0
    // black, 1 dark green, 2 red.
    static const char* const kNames[] = {"black", "dark green", "red"};
    *os << kNames[static_cast<int>(colour)];
}
