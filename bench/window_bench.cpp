// 设备表校核 on a long schedule: the window opens FILE and checks it as it does for a user, while
// a call posted to the window again and again notes how long the window went without answering.
// Half-way the file is dropped on the window again, which replaces the run. Prints the units
// listed, the time until they were, the longest time the window did not answer in between, its
// peak memory and a sort's time; then the workbook is saved and the window closed half-way
// through the writing: how long closing kept the window.
// Usage: zembrook-window-bench FILE
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "bench/peak_memory.h"
#include "platform/app.h"
#include "platform/frame_events.h"
#include "schedule/system/system.h"
#include "schedule_window/commands.h"
#include "schedule_window/schedule_wnd.h"


namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

class MeasuredWindow : public CScheduleWnd {
public:
    explicit MeasuredWindow(std::string path) : m_path(std::move(path)) {}

protected:
    void OnCreate() override {
        m_start = m_last = Clock::now();
        CScheduleWnd::OnCreate();
        Post([this] { Tick(); });
    }

private:
    // Runs whenever the window's thread is free; the gap since the last run is how long the
    // window could not have answered a user.
    void Tick() {
        const Clock::time_point now = Clock::now();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
        if (m_writing) {
            // Half a second into the writing, the window is closed: the user walks away.
            if (now - m_writeStart < std::chrono::milliseconds(500) && Busy()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                Post([this] { Tick(); });
                return;
            }
            const bool writing = Busy();
            const Clock::time_point before = Clock::now();
            Close();
            std::printf("closed while writing:  %.1f ms%s (goal <= 100 ms)\n", Milliseconds(Clock::now() - before),
                        writing ? "" : " (the writing had ended)");
            std::fflush(stdout);
            return;
        }
        if (Busy() && !m_replaced && now - m_start > std::chrono::milliseconds(300)) {
            // The file dropped again half-way: the run going is replaced by a new one.
            m_replaced = true;
            const Clock::time_point before = Clock::now();
            platform::FrameEvents::DropFiles(*this, {m_path});
            m_replacing = Clock::now() - before;
        }
        if (!Busy()) {
            const CheckedSchedule* shown = Shown();
            std::printf("units listed:          %zu\n", shown ? shown->Units() : std::size_t{0});
            std::printf("listed after:          %.0f ms\n", Milliseconds(now - m_start));
            std::printf("longest unanswered:    %.1f ms (goal <= 100 ms)\n", Milliseconds(m_longest));
            std::printf("peak memory:           %.0f MB (goal <= 200 MB)\n", PeakMegabytes());
            // A click on a header sorts on the window's thread: the first column's texts, the margins.
            const UnitTable* units = shown && ShownSheet() ? shown->sheets[*ShownSheet()].units.get() : nullptr;
            for (std::size_t column = 0; units && column < units->Columns().size(); ++column) {
                if (column != 0 && units->Columns()[column].title != "余量") continue;
                const Clock::time_point before = Clock::now();
                platform::FrameEvents::ListHeaderClick(*this, 1, column);
                std::printf("sorted by %s:%*s%.0f ms\n", units->Columns()[column].title.c_str(),
                            column == 0 ? 10 : 10, "", Milliseconds(Clock::now() - before));
            }
            std::printf("replacing the run:     %.1f ms\n", Milliseconds(m_replacing));
            std::fflush(stdout);
            // Saved as a workbook, beside the schedule; then closed while it is written.
            SetFileDialogHandler([this](const FileDialogRequest&) -> std::optional<CString> {
                return sys::FileFolder(m_path) + "bench-" + sys::FileStem(m_path) + ".xlsx";
            });
            platform::FrameEvents::Command(*this, kCommandSave);
            m_writing = true;
            m_writeStart = Clock::now();
            Post([this] { Tick(); });
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Post([this] { Tick(); });
    }

    std::string m_path;
    Clock::time_point m_start, m_last, m_writeStart;
    Clock::duration m_longest{}, m_replacing{};
    bool m_replaced = false;
    bool m_writing = false;
};

class CBenchApp : public CWinApp {
public:
    bool InitInstance() override {
        if (GetArguments().size() != 2) {
            std::fprintf(stderr, "usage: zembrook-window-bench FILE\n");
            return false;
        }
        MeasuredWindow window(GetArguments()[1]);
        m_pMainWnd = &window;
        window.Run(GetArguments()[1]);
        m_pMainWnd = nullptr;
        return true;
    }
};

CBenchApp theApp;

} // namespace

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
