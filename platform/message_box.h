// Message boxes: OK button, exclamation icon, the application's display name as caption.
#pragma once

#include <functional>

#include "platform/types.h"

constexpr unsigned MB_OK = 0x0;

int AfxMessageBox(const CString& text, unsigned nType = MB_OK);

// Every message box goes through this one function, so a test can record them instead.
using MessageBoxHandler = std::function<int(const CString& caption, const CString& text)>;
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
