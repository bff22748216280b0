// Qt backend: running a dialog modally.
#include "platform/dialog_events.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/icons.h"
#include "platform/qt/widget.h"
#include "platform/toolkit.h"

namespace platform::toolkit {

namespace {
// The dynamic_cast gives null for a null handle and for a widget that is not a DialogWindow, so
// each caller tests the result before using it.
qt::DialogWindow* DialogOf(WindowHandle dialog) {
    return dynamic_cast<qt::DialogWindow*>(qt::WidgetOf(dialog));
}
} // namespace

int RunModal(CDialog& dialog, const DialogTemplate& dialogTemplate, WindowHandle owner) {
    // The window lives on this stack frame, so its handle must not be used once RunModal has
    // returned.
    qt::DialogWindow window(dialog, dialogTemplate, qt::WidgetOf(owner));
    // A false answer from InitDialog skips the focus step, so a focus the dialog has set itself is
    // kept.
    if (DialogEvents::InitDialog(dialog, qt::HandleOf(&window))) {
        if (QWidget* first = window.FirstTabStop())
            first->setFocus(Qt::OtherFocusReason);
    }
    // Blocks in a nested event loop until done() is called; the number EndDialog hands to done()
    // comes back here.
    return window.exec();
}

void EndDialog(WindowHandle dialog, int result) {
    if (auto* window = DialogOf(dialog))
        window->done(result);
}

WindowHandle Control(WindowHandle dialog, int id) {
    auto* window = DialogOf(dialog);
    return window ? qt::HandleOf(window->Control(id)) : nullptr;
}

void AddShortcut(WindowHandle dialog, const Shortcut& shortcut) {
    if (auto* window = DialogOf(dialog))
        window->AddShortcut(shortcut);
}

void SetIcon(WindowHandle dialog, int iconId, bool) {
    // The toolkit keeps one icon with all its sizes, large and small alike.
    qt::WidgetOf(dialog)->setWindowIcon(qt::LoadIconResource(iconId));
}

} // namespace platform::toolkit
