#pragma once
// The callbacks a component has added to events (button clicks, change events), removed together.
// A component adds them when enabled (or opened) and calls RemoveAll when disabled (or closing),
// so no callback outlives the time its owner listens.
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Button.h"

class Listeners {
public:
    Listeners() = default;
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;
    ~Listeners() { RemoveAll(); }

    // A missing event (a subsystem not present) is skipped.
    void Add(Engine::Event* event, std::function<void()> callback)
    {
        if (event)
            m_entries.emplace_back(event, event->Add(std::move(callback)));
    }
    void Add(Engine::Event& event, std::function<void()> callback) { Add(&event, std::move(callback)); }

    // Clicks of buttons to handlers of `owner` (unbound buttons are skipped).
    template <class Owner>
    void AddClicks(Owner* owner, std::initializer_list<std::pair<Engine::Button*, void (Owner::*)()>> buttons)
    {
        for (const auto& [button, handler] : buttons)
            if (button)
                Add(button->OnClick(), [owner, handler = handler] { (owner->*handler)(); });
    }

    void RemoveAll()
    {
        for (auto& [event, handle] : m_entries)
            event->Remove(handle);
        m_entries.clear();
    }
    bool IsEmpty() const { return m_entries.empty(); }

private:
    std::vector<std::pair<Engine::Event*, Engine::EventHandle>> m_entries;
};
