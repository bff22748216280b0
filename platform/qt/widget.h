// Qt backend: the widget behind a window handle. For this backend's own files, and for code
// that knows it runs on Qt (its tests, the Qt table viewer, the screenshot tool).
#pragma once

#include <QWidget>

#include "platform/handles.h"
#include "platform/wnd.h"

namespace platform::qt {

inline QWidget* WidgetOf(WindowHandle handle) {
    return reinterpret_cast<QWidget*>(handle);
}

inline WindowHandle HandleOf(QWidget* widget) {
    return reinterpret_cast<WindowHandle>(widget);
}

// The widget a wrapper refers to; null when it is not bound (or its dialog is not open).
inline QWidget* Widget(const CWnd& wnd) {
    return WidgetOf(wnd.GetSafeHandle());
}

} // namespace platform::qt
