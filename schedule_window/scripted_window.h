// The window driven from inside its own loop, as the screenshot tools and the tests drive it:
// `script` runs once the window is shown, and the window closes after it.
#pragma once

#include <functional>
#include <utility>

#include "schedule_window/schedule_wnd.h"

class CScriptedScheduleWnd : public CScheduleWnd {
public:
    explicit CScriptedScheduleWnd(std::function<void(CScriptedScheduleWnd&)> script)
        : m_script(std::move(script)) {}

protected:
    void OnCreate() override {
        CScheduleWnd::OnCreate();
        Post([this] {
            m_script(*this);
            Close();
        });
    }

private:
    std::function<void(CScriptedScheduleWnd&)> m_script;
};
