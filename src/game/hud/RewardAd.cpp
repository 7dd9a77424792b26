#include "game/hud/RewardAd.h"

#include "ui/UILinks.h"
#include "ui/popup/UIPopupNotice.h"

namespace RewardAd {

void ShowNoAdsNotice() { UIPopupNotice::OpenOK("Normal99", "Normal196"); }

bool Show(std::function<void()> onRewarded)
{
    if (!UILinks::IsRewardReady()) {
        ShowNoAdsNotice();
        return false;
    }
    // An advertisement network may report the reward more than once; the player is paid once.
    auto paid = std::make_shared<bool>(false);
    UILinks::ShowReward([paid, onRewarded = std::move(onRewarded)] {
        if (*paid)
            return;
        *paid = true;
        if (onRewarded)
            onRewarded();
    });
    return true;
}

bool Show(const Owner& owner, std::function<void()> onRewarded)
{
    return Show([alive = std::weak_ptr<const bool>(owner), onRewarded = std::move(onRewarded)] {
        if (!alive.expired() && onRewarded)
            onRewarded();
    });
}

} // namespace RewardAd
