/*
 * Sends message boxes through one replaceable handler, with the application's display name as
 * caption, or an empty one when there is no application object.
 */
#include "platform/message_box.h"

#include "platform/app.h"
#include "platform/toolkit.h"

namespace {

int ShowMessageBox(const CString& caption, const CString& text) {
    platform::toolkit::ShowMessageBox(caption, text);
    return IDOK;
}

MessageBoxHandler& Handler() {
    static MessageBoxHandler handler = ShowMessageBox;
    return handler;
}

} // namespace

int AfxMessageBox(const CString& text, unsigned) {
    const CWinApp* app = AfxGetApp();
    return Handler()(app ? app->GetDisplayName() : CString(), text);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    MessageBoxHandler previous = std::move(Handler());
    // An empty handler brings the toolkit's box back, so Handler() stays callable.
    Handler() = handler ? std::move(handler) : MessageBoxHandler(ShowMessageBox);
    return previous;
}
