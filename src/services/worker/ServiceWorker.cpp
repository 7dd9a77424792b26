#include "services/worker/ServiceWorker.h"

// The thread version; a build without threads (the web) has WebServiceWorker.cpp instead.
#ifndef __EMSCRIPTEN__

#include <algorithm>
#include <chrono>

#include "services/worker/JobOrder.h"

namespace Services {
namespace {

// Longest sleep between looks at the clock (a manual clock moves without a wake-up call too).
constexpr double maxSleepSeconds = 0.2;

} // namespace

Worker::Worker(std::shared_ptr<Clock> clock) : m_clock(std::move(clock))
{
    m_thread = std::thread([this] { Run(); });
}

Worker::~Worker()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
    // Jobs hold references to ad objects; release them here, after the thread is gone.
    m_jobs.clear();
}

void Worker::Post(double delaySeconds, std::function<void()> job)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back({m_clock->Now() + std::max(0.0, delaySeconds), m_nextSequence++, std::move(job)});
        std::push_heap(m_jobs.begin(), m_jobs.end(), Later);
    }
    m_wake.notify_all();
}

void Worker::Wake()
{
    // Taking the lock orders the wake-up after the worker's last look at the clock.
    { std::lock_guard lock(m_mutex); }
    m_wake.notify_all();
}

bool Worker::HasDueJob() const
{
    return !m_jobs.empty() && m_jobs.front().due <= m_clock->Now();
}

void Worker::WaitIdle()
{
    std::unique_lock lock(m_mutex);
    m_wake.notify_all();
    m_idle.wait(lock, [this] { return m_stop || (!m_running && !HasDueJob()); });
}

void Worker::RunAllNow()
{
    for (int round = 0; round < kMaxRunAllRounds; ++round) {
        {
            std::lock_guard lock(m_mutex);
            if (!MakeAllDue())
                return;
        }
        WaitIdle();
    }
}

void Worker::Run()
{
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        if (HasDueJob()) {
            std::pop_heap(m_jobs.begin(), m_jobs.end(), Later);
            std::function<void()> job = std::move(m_jobs.back().run);
            m_jobs.pop_back();
            m_running = true;
            lock.unlock();
            job();
            job = nullptr; // drop what the job holds before taking the lock again
            lock.lock();
            m_running = false;
            continue;
        }
        m_idle.notify_all();
        if (m_jobs.empty()) {
            m_wake.wait(lock);
        } else {
            const double wait = std::clamp(m_jobs.front().due - m_clock->Now(), 0.0, maxSleepSeconds);
            m_wake.wait_for(lock, std::chrono::duration<double>(wait));
        }
    }
    m_idle.notify_all();
}

void Worker::WakeAll() {}

} // namespace Services

#endif // __EMSCRIPTEN__
