// The ad network's worker where there are no threads (the web build): the jobs wait in the same
// queue and run when the frame loop moves the network's clock on (Network::FollowFrameTime calls
// Wake every frame), outside the game's own frame step. Their events still reach the game through
// AdMainThread, one hop later, as they do from the worker thread.
#ifdef __EMSCRIPTEN__
#include "services/ads/network/AdWorker.h"

#include <algorithm>

namespace LocalAds {
namespace {

// Heap order: the earliest due job (then the earliest posted) on top.
constexpr auto Later = [](const auto& a, const auto& b) {
    return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
};

} // namespace

AdWorker::AdWorker(std::shared_ptr<AdClock> clock) : m_clock(std::move(clock)) {}

AdWorker::~AdWorker()
{
    m_stop = true;
    m_jobs.clear();
}

void AdWorker::Post(double delaySeconds, std::function<void()> job)
{
    m_jobs.push_back({m_clock->Now() + std::max(0.0, delaySeconds), m_nextSequence++, std::move(job)});
    std::push_heap(m_jobs.begin(), m_jobs.end(), Later);
}

void AdWorker::Wake() { Run(); }

void AdWorker::WaitIdle() { Run(); }

bool AdWorker::HasDueJob() const { return !m_jobs.empty() && m_jobs.front().due <= m_clock->Now(); }

void AdWorker::Run()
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

} // namespace LocalAds
#endif // __EMSCRIPTEN__
