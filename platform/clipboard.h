// The clipboard.
#pragma once

#include "platform/types.h"
#include "platform/wnd.h"

// Puts `text` on the clipboard as plain text and `htmlFragment` as its HTML form, which a word
// processor pastes with its look. False when the clipboard cannot be had.
bool CopyToClipboard(const CWnd& owner, const CString& text, const CString& htmlFragment);
