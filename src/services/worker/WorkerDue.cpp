// What both worker versions (threads, and the web's frame loop) share: making every job due now.
#include "services/worker/ServiceWorker.h"

#include <algorithm>

#include "services/worker/JobOrder.h"

namespace Services {

bool Worker::MakeAllDue()
{
    if (m_jobs.empty())
        return false;
    // Every moment moves earlier by the same span, so that the last one is now: the jobs keep the
    // order they had.
    const auto last = std::max_element(m_jobs.begin(), m_jobs.end(), [](const Job& a, const Job& b) { return a.due < b.due; });
    const double shift = std::max(0.0, last->due - m_clock->Now());
    for (Job& job : m_jobs)
        job.due -= shift;
    return true;
}

} // namespace Services
