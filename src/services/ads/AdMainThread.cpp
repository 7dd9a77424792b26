/*
 * Queues work under a mutex and runs it in posting order on the thread that calls RunPending,
 * skipping entries whose owner is gone.
 */
#include "services/ads/AdMainThread.h"

#include <mutex>
#include <utility>
#include <vector>

namespace AdMainThread {
namespace {

struct Posted {
    std::weak_ptr<const void> owner;
    std::function<void()> work;
};

std::mutex& Mutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<Posted>& Queue()
{
    static std::vector<Posted> queue;
    return queue;
}

} // namespace

void Post(std::weak_ptr<const void> owner, std::function<void()> work)
{
    std::lock_guard lock(Mutex());
    Queue().push_back({std::move(owner), std::move(work)});
}

void RunPending()
{
    std::vector<Posted> batch;
    {
        std::lock_guard lock(Mutex());
        // Swapped out so the work runs without the lock; anything it posts waits for the next
        // call.
        batch.swap(Queue());
    }
    for (auto& posted : batch)
        if (const auto owner = posted.owner.lock())
            posted.work();
}

void Clear()
{
    // Declared before the lock, so the dropped work is destroyed after the mutex is released.
    std::vector<Posted> dropped;
    std::lock_guard lock(Mutex());
    dropped.swap(Queue());
}

} // namespace AdMainThread
