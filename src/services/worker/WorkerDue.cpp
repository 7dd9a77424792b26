// What both worker versions (threads, and the web's frame loop) share: making every job due now.
#include "services/worker/ServiceWorker.h"

#include <algorithm>

#include "services/worker/JobOrder.h"

namespace Services {

bool Worker::MakeAllDue()
{
    if (m_jobs.empty())
        return false;
    // A job already due keeps its moment; the others come due now, still in the order they had.
    const double now = m_clock->Now();
    for (Job& job : m_jobs)
        job.due = std::min(job.due, now);
    std::make_heap(m_jobs.begin(), m_jobs.end(), Later);
    return true;
}

} // namespace Services
