#pragma once
// A local service's worker thread: runs jobs when their moment on the service's clock has come, in
// order of that moment and then of posting. Every answer of the service is given from here, as a
// platform SDK answers from its own threads.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "services/worker/ServiceClock.h"

namespace Services {

class Worker {
public:
    explicit Worker(std::shared_ptr<Clock> clock);
    // Stops the thread; jobs not yet due are dropped.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Any thread: runs `job` on the worker once `delaySeconds` have passed on the clock.
    void Post(double delaySeconds, std::function<void()> job);
    // Any thread: the clock has moved; jobs that became due run now.
    void Wake();
    // Not from the worker itself: returns once no job is running and none is due (after a manual
    // clock was moved on, every job that became due has run, including jobs they posted).
    void WaitIdle();
    // Not from the worker itself: every job waiting runs now, as if its moment had come, and so do
    // the jobs they post (up to a bound), then returns. For the end of the program, when what the
    // service was asked must still happen.
    void RunAllNow();
    // Without threads (the web build) the frame loop calls this once a frame: every worker runs
    // the jobs that have come due. With threads each worker runs on its own and this does nothing.
    static void WakeAll();
    std::thread::id GetThreadId() const { return m_thread.get_id(); }
    double Now() const { return m_clock->Now(); }

private:
    struct Job {
        double due;
        uint64_t sequence;
        std::function<void()> run;
    };
    void Run();
    bool HasDueJob() const;
    // Under the lock: every waiting job is due now; false when none waits.
    bool MakeAllDue();

    std::shared_ptr<Clock> m_clock;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::vector<Job> m_jobs; // a heap ordered by (due, sequence)
    uint64_t m_nextSequence = 0;
    bool m_running = false;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace Services
