#pragma once
// A local service's worker together with the clock it runs on: by default the frames' real time
// (FollowFrameTime, so a run with a fixed frame time repeats), or a clock of the caller's.
// Thread safe.
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "services/worker/ServiceClock.h"
#include "services/worker/ServiceWorker.h"

namespace Services {

class ClockedWorker {
public:
    ClockedWorker();

    // Starts over on `clock` (null: the frames' time): the previous worker stops and what it had
    // not run yet is dropped.
    void Reset(std::shared_ptr<Clock> clock);
    // Stops the worker for good; Reset starts one again. Nothing posted meanwhile runs.
    void Shutdown();
    // The game's thread, every frame: the frames' real time, which the worker follows unless
    // Reset gave it a clock. With `waitForDue` the call returns once everything due has run.
    void FollowFrameTime(double realtimeSeconds, bool waitForDue);
    // Any thread.
    void Post(double delaySeconds, std::function<void()> job);
    void WaitIdle();
    // Every job waiting runs now (Worker::RunAllNow).
    void RunAllNow();
    double Now() const;
    std::thread::id GetThreadId() const;

private:
    std::shared_ptr<Worker> GetWorker() const;

    mutable std::mutex m_mutex;
    std::shared_ptr<Clock> m_clock;
    std::shared_ptr<ManualClock> m_frameClock; // the clock while following the frames
    std::shared_ptr<Worker> m_worker;
};

} // namespace Services
