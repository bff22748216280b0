/*
 * Passes the owner's window handle and both text forms to the toolkit.
 */
#include "platform/clipboard.h"

#include "platform/toolkit.h"

bool CopyToClipboard(const CWnd& owner, const CString& text, const CString& htmlFragment) {
    return platform::toolkit::SetClipboard(owner.GetSafeHandle(), text, htmlFragment);
}
