#pragma once
// The advertising SDK behind the ads manager, chosen by the composition root at start-up (the local
// ad network on the desktop and the web). Empty: the manager runs without advertisements.
#include <functional>
#include <memory>

#include "services/ads/IAdsManager.h"

namespace AdsPlatform {

inline std::function<std::unique_ptr<IAdsManager>()> createAdsManager;

} // namespace AdsPlatform
