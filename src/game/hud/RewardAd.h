#pragma once
// The rewarded advertisement as the in-game buttons pay with it: shown when one is ready, else
// the notice that no advertisement is ready. The reward runs at most once per request, on the
// frame loop, and is dropped when the owner that asked is gone by then.
#include <functional>
#include <memory>

namespace RewardAd {

// Something whose life a reward depends on (a component keeps one and drops it when destroyed).
using Owner = std::shared_ptr<const bool>;

// The OK notice "no advertisement is ready".
void ShowNoAdsNotice();

// True when an advertisement was shown; false when none was ready (the notice is shown then).
bool Show(std::function<void()> onRewarded);
bool Show(const Owner& owner, std::function<void()> onRewarded);

} // namespace RewardAd
