/*
 * Appends each box's caption and text at the same index, and unhooks the handler on destruction
 * because it captures this.
 */
#include "message_log.h"

#include "platform/message_box.h"

MessageLog::MessageLog() {
    SetMessageBoxHandler([this](const CString& caption, const CString& text) {
        captions.push_back(caption);
        texts.push_back(text);
        return IDOK;
    });
}

MessageLog::~MessageLog() {
    SetMessageBoxHandler(nullptr);
}
