#pragma once
// A multicast event of the local ad network. Handlers are attached on the game's thread and
// invoked from the network's worker thread, so the handler list is guarded.
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace LocalAds {

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    void Add(Handler handler)
    {
        std::lock_guard lock(m_mutex);
        m_handlers.push_back(std::move(handler));
    }
    void Clear()
    {
        std::lock_guard lock(m_mutex);
        m_handlers.clear();
    }
    // Runs the handlers attached at this moment (outside the lock: a handler may attach more).
    void Invoke(const Args&... args) const
    {
        std::vector<Handler> handlers;
        {
            std::lock_guard lock(m_mutex);
            handlers = m_handlers;
        }
        for (const auto& handler : handlers)
            handler(args...);
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Handler> m_handlers;
};

} // namespace LocalAds
