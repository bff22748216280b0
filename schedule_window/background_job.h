// One job at a time on a thread beside the window's: reading and checking a long schedule, or
// writing its results, while the window keeps answering. The job is told to stop through the
// flag it is given; it tells the window of its progress and its end by posting to it.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

class BackgroundJob {
public:
    using Job = std::function<void(const std::atomic<bool>& stop)>;

    BackgroundJob() = default;
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;
    ~BackgroundJob() { Stop(); }

    // Whether a job was started and not yet joined.
    bool Running() const { return m_thread.joinable(); }
    // Starts `job` once the one before has ended.
    void Start(Job job) {
        Stop();
        m_stop = false;
        m_thread = std::thread([this, job = std::move(job)] { job(m_stop); });
    }
    // Asks the job to stop; it ends at its next look at the flag.
    void Cancel() { m_stop = true; }
    // Waits for the job to end.
    void Join() {
        if (m_thread.joinable()) m_thread.join();
    }
    void Stop() {
        Cancel();
        Join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
