#pragma once
// Callbacks of the animation toolkit: Action<> takes nothing, Action<float> takes a value.
#include <functional>

namespace Util {

template <class... Args>
using Action = std::function<void(Args...)>;

} // namespace Util
