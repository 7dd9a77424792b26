#pragma once
// Callbacks of the animation toolkit: Action<> takes nothing, Action<float> takes a value; and a
// stored callback run once.
#include <functional>

namespace Util {

template <class... Args>
using Action = std::function<void(Args...)>;

// Runs a stored callback once: it is taken out first, so the callback may store a new one.
inline void RunOnce(Action<>& action)
{
    if (Action<> taken = std::move(action)) {
        action = nullptr;
        taken();
    }
}

} // namespace Util
