/*
 * Lets the worker be replaced while other threads use it. Each call copies the shared pointer
 * under the lock and works on the copy after letting go, so a long wait does not hold up other
 * callers. After Shutdown the pointer is empty and calls that need a worker do nothing.
 */
#include "services/worker/ClockedWorker.h"

namespace Services {

ClockedWorker::ClockedWorker() { Reset(nullptr); }

void ClockedWorker::Reset(std::shared_ptr<Clock> clock)
{
    // Has to come before the lock below: Shutdown takes the same mutex, which is not recursive.
    Shutdown();
    std::lock_guard lock(m_mutex);
    if (clock) {
        m_clock = std::move(clock);
        m_frameClock = nullptr;
    } else {
        m_frameClock = std::make_shared<ManualClock>();
        m_clock = m_frameClock;
    }
    m_worker = std::make_shared<Worker>(m_clock);
}

void ClockedWorker::Shutdown()
{
    std::shared_ptr<Worker> worker;
    {
        std::lock_guard lock(m_mutex);
        // Moving the pointer out makes later posts find no worker while the old one is joined.
        worker = std::move(m_worker);
    }
    // Joined here, outside the lock: a job being run may still use its service.
    worker.reset();
}

void ClockedWorker::FollowFrameTime(double realtimeSeconds, bool waitForDue)
{
    std::shared_ptr<Worker> worker;
    {
        std::lock_guard lock(m_mutex);
        if (!m_frameClock)
            return;
        // The time is set before the worker is woken or waited for, so it judges due jobs by the
        // new frame.
        m_frameClock->Set(realtimeSeconds);
        worker = m_worker;
    }
    if (!worker)
        return;
    if (waitForDue)
        worker->WaitIdle();
    else
        worker->Wake();
}

std::shared_ptr<Worker> ClockedWorker::GetWorker() const
{
    std::lock_guard lock(m_mutex);
    return m_worker;
}

void ClockedWorker::Post(double delaySeconds, std::function<void()> job)
{
    if (const auto worker = GetWorker())
        worker->Post(delaySeconds, std::move(job));
}

void ClockedWorker::WaitIdle()
{
    if (const auto worker = GetWorker())
        worker->WaitIdle();
}

void ClockedWorker::RunAllNow()
{
    if (const auto worker = GetWorker())
        worker->RunAllNow();
}

double ClockedWorker::Now() const
{
    std::lock_guard lock(m_mutex);
    // Shutdown leaves the clock in place, so this works without a worker.
    return m_clock->Now();
}

std::thread::id ClockedWorker::GetThreadId() const
{
    const auto worker = GetWorker();
    return worker ? worker->GetThreadId() : std::thread::id{};
}

} // namespace Services
