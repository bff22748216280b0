// Win32 backend: the window icon, from the executable's icon resources.
#include <windows.h>

#include "platform/toolkit.h"
#include "platform/win32/window.h"

namespace platform::toolkit {

void SetIcon(WindowHandle dialog, int iconId, bool big) {
    // The image of the size the system shows there; a shared icon lives as long as the process.
    const int size = ::GetSystemMetrics(big ? SM_CXICON : SM_CXSMICON);
    HANDLE icon = ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(iconId), IMAGE_ICON,
                               size, size, LR_DEFAULTCOLOR | LR_SHARED);
    if (icon)
        ::SendMessageW(win32::HwndOf(dialog), WM_SETICON, big ? ICON_BIG : ICON_SMALL,
                       reinterpret_cast<LPARAM>(icon));
}

} // namespace platform::toolkit
