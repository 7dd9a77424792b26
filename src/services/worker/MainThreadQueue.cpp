/*
 * Collects callbacks from other threads under a mutex and runs them in batches on the caller of
 * RunPending.
 */
#include "services/worker/MainThreadQueue.h"

#include <utility>

namespace Services {

void MainThreadQueue::Post(std::weak_ptr<const void> owner, std::function<void()> work)
{
    std::lock_guard lock(m_mutex);
    m_queue.push_back({std::move(owner), std::move(work)});
}

void MainThreadQueue::RunPending()
{
    std::vector<Posted> batch;
    {
        std::lock_guard lock(m_mutex);
        // Swapped out so that work runs unlocked and may itself call Post without deadlock.
        batch.swap(m_queue);
    }
    for (auto& posted : batch)
        if (const auto owner = posted.owner.lock())
            posted.work();
}

void MainThreadQueue::Clear()
{
    // Declared before the lock, so the dropped callbacks are destroyed after the mutex is
    // released.
    std::vector<Posted> dropped;
    std::lock_guard lock(m_mutex);
    dropped.swap(m_queue);
}

} // namespace Services
