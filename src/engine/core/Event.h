#pragma once
// A list of callbacks with add and remove. Invoking is safe while a callback adds or removes
// callbacks: removed ones are skipped at once, added ones run from the next invocation on.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

using EventHandle = std::uint64_t;

template <class... Args>
class EventOf {
public:
    using Callback = std::function<void(Args...)>;

    EventHandle Add(Callback callback)
    {
        const EventHandle handle = ++m_nextHandle;
        m_entries.push_back({handle, std::move(callback)});
        return handle;
    }

    // Removing an unknown or already removed handle does nothing.
    void Remove(EventHandle handle)
    {
        for (auto& entry : m_entries) {
            if (entry.handle == handle) {
                entry.handle = 0;
                m_dirty = true;
            }
        }
        if (m_invokeDepth == 0)
            Compact();
    }

    void Invoke(Args... args)
    {
        ++m_invokeDepth;
        const std::size_t count = m_entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (m_entries[i].handle == 0)
                continue;
            // Copy: the callback may add entries, which can move the vector's storage.
            Callback callback = m_entries[i].callback;
            callback(args...);
        }
        --m_invokeDepth;
        if (m_invokeDepth == 0)
            Compact();
    }

    std::size_t Count() const
    {
        std::size_t n = 0;
        for (const auto& entry : m_entries)
            n += entry.handle != 0 ? 1 : 0;
        return n;
    }

    void Clear()
    {
        for (auto& entry : m_entries)
            entry.handle = 0;
        m_dirty = true;
        if (m_invokeDepth == 0)
            Compact();
    }

private:
    struct Entry {
        EventHandle handle;
        Callback callback;
    };

    void Compact()
    {
        if (!m_dirty)
            return;
        std::erase_if(m_entries, [](const Entry& e) { return e.handle == 0; });
        m_dirty = false;
    }

    std::vector<Entry> m_entries;
    EventHandle m_nextHandle = 0;
    int m_invokeDepth = 0;
    bool m_dirty = false;
};

// The parameterless change event.
using Event = EventOf<>;

} // namespace Engine
