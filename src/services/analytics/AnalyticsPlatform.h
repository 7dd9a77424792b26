#pragma once
// The analytics backends behind the analytics manager, in the order it calls them, chosen by the
// composition root at start-up. Empty: events go nowhere.
#include <array>
#include <functional>
#include <memory>

#include "services/analytics/IAnalytics.h"

namespace AnalyticsPlatform {

inline std::function<std::array<std::unique_ptr<IAnalytics>, 3>()> createBackends;

} // namespace AnalyticsPlatform
