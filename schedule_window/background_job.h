// Runs beside the window's thread: reading and checking a long schedule, or writing its
// results, while the window keeps answering. A run is told to stop through its own flag and is
// never waited for on the window's thread: one replaced or stopped is abandoned, and its thread
// is joined only once the window has gone. A run tells the window of its progress and its end
// through a mailbox that the window closes as it goes, so a late run posts to nothing.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/frame_window.h"

// The way from a run's thread to the window, while the window is there.
class WindowMailbox {
public:
    explicit WindowMailbox(CFrameWnd& window) : m_window(&window) {}
    void Post(std::function<void()> call) {
        std::lock_guard lock(m_mutex);
        if (m_window) m_window->Post(std::move(call));
    }
    // The window is going: nothing is posted to it from now on.
    void Close() {
        std::lock_guard lock(m_mutex);
        m_window = nullptr;
    }

private:
    std::mutex m_mutex;
    CFrameWnd* m_window;
};

class BackgroundRuns {
public:
    // What a run is given: whether to stop.
    struct Run {
        std::atomic<bool> stop{false};
        std::atomic<bool> ended{false};
        bool Stopped() const { return stop.load(); }
    };
    using Job = std::function<void(const Run& run)>;
    // What became of a run that threw where nobody expected it (on its thread).
    using Failure = std::function<void(std::exception_ptr failure)>;

    BackgroundRuns() = default;
    BackgroundRuns(const BackgroundRuns&) = delete;
    BackgroundRuns& operator=(const BackgroundRuns&) = delete;
    // The window has gone: every run left is told to stop, and waited for.
    ~BackgroundRuns() {
        Abandon();
        for (Thread& thread : m_threads)
            thread.thread.join();
    }

    // Starts `job` on a thread of its own; the run going before is abandoned. A job that
    // throws ends its run with `failed`, never the program.
    void Start(Job job, Failure failed) {
        Abandon();
        ForgetEnded();
        auto run = std::make_shared<Run>();
        m_current = run;
        std::thread thread([run, job = std::move(job), failed = std::move(failed), gate = Gate()] {
            try {
                if (gate) gate(*run);
                job(*run);
            } catch (...) {
                if (!run->Stopped()) failed(std::current_exception());
            }
            run->ended = true;
        });
        m_threads.push_back({run, std::move(thread)});
    }
    // Where every run starts, on its thread, before its job: a test holds runs there to drive
    // the window while they go on. None by default; the one there before is returned.
    using RunGate = std::function<void(const Run& run)>;
    static RunGate SetGate(RunGate gate) {
        std::lock_guard lock(GateMutex());
        return std::exchange(GateSlot(), std::move(gate));
    }
    // Tells the current run to stop; it ends at its next look at its flag, unwaited for.
    void Abandon() {
        if (m_current) m_current->stop = true;
        m_current.reset();
    }

private:
    static std::mutex& GateMutex() {
        static std::mutex mutex;
        return mutex;
    }
    static RunGate& GateSlot() {
        static RunGate gate;
        return gate;
    }
    static RunGate Gate() {
        std::lock_guard lock(GateMutex());
        return GateSlot();
    }

    struct Thread {
        std::shared_ptr<Run> run;
        std::thread thread;
    };
    // The threads whose runs have ended: joined at once, they take no time.
    void ForgetEnded() {
        for (auto it = m_threads.begin(); it != m_threads.end();) {
            if (!it->run->ended) {
                ++it;
                continue;
            }
            it->thread.join();
            it = m_threads.erase(it);
        }
    }

    std::shared_ptr<Run> m_current;
    std::vector<Thread> m_threads;
};
