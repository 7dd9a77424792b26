#pragma once
// The hop from a service's worker thread to the game's frame loop. Work that must not run on the
// worker (listener notifications, the game's callbacks) is posted here and run by the service's
// frame step. A post is tied to its owner: one posted by an object destroyed since is dropped.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Services {

class MainThreadQueue {
public:
    // Any thread.
    void Post(std::weak_ptr<const void> owner, std::function<void()> work);
    // The game's thread: runs everything posted so far, in posting order (posts made meanwhile
    // wait for the next call).
    void RunPending();
    // Drops everything posted (tests that start over).
    void Clear();

private:
    struct Posted {
        std::weak_ptr<const void> owner;
        std::function<void()> work;
    };
    std::mutex m_mutex;
    std::vector<Posted> m_queue;
};

} // namespace Services
