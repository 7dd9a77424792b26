// The local services' worker where there are no threads (the web build): the jobs wait in the same
// queue and run when the worker is woken, which the frame loop does for every worker once a frame
// (WakeAll), outside the game's own frame step. Their answers still reach the game through each
// service's main-thread queue, one hop later, as they do from a worker thread.
#ifdef __EMSCRIPTEN__
#include "services/worker/ServiceWorker.h"

#include <algorithm>

#include "services/worker/JobOrder.h"

namespace Services {
namespace {

std::vector<Worker*>& LiveWorkers()
{
    static std::vector<Worker*> workers;
    return workers;
}

} // namespace

Worker::Worker(std::shared_ptr<Clock> clock) : m_clock(std::move(clock)) { LiveWorkers().push_back(this); }

Worker::~Worker()
{
    m_stop = true;
    m_jobs.clear();
    std::erase(LiveWorkers(), this);
}

void Worker::Post(double delaySeconds, std::function<void()> job)
{
    m_jobs.push_back({m_clock->Now() + std::max(0.0, delaySeconds), m_nextSequence++, std::move(job)});
    std::push_heap(m_jobs.begin(), m_jobs.end(), Later);
}

void Worker::Wake() { Run(); }

void Worker::WaitIdle() { Run(); }

void Worker::RunAllNow()
{
    for (int round = 0; round < kMaxRunAllRounds && MakeAllDue(); ++round)
        Run();
}

void Worker::WakeAll()
{
    // A job may end a service and its worker: wake a copy of the list, skipping the ones gone.
    const std::vector<Worker*> workers = LiveWorkers();
    for (Worker* worker : workers)
        if (std::find(LiveWorkers().begin(), LiveWorkers().end(), worker) != LiveWorkers().end())
            worker->Wake();
}

bool Worker::HasDueJob() const { return !m_jobs.empty() && m_jobs.front().due <= m_clock->Now(); }

void Worker::Run()
{
    // A job that wakes the worker again adds its jobs to this round rather than nesting one.
    if (m_running)
        return;
    m_running = true;
    while (!m_stop && HasDueJob()) {
        std::pop_heap(m_jobs.begin(), m_jobs.end(), Later);
        std::function<void()> job = std::move(m_jobs.back().run);
        m_jobs.pop_back();
        job();
    }
    m_running = false;
}

} // namespace Services
#endif // __EMSCRIPTEN__
