#pragma once
// A rewarded slot: like the interstitial, plus the reward the player earns by watching to the end.
#include <functional>
#include <string>

#include "services/ads/AdNetworkFullScreenSlot.h"
#include "services/ads/AdTypes.h"

class AdNetworkReward : public AdNetworkFullScreenSlot<REWARD_AD_STATE, LocalAds::RewardedAd> {
public:
    ~AdNetworkReward() { Release(); }

    void Init(REWARD_AD_TYPE rewardType, const std::string& id, std::function<void()> onOpen,
        std::function<void()> onClose, std::function<void()> onComplete, bool isEnableLog);
    // LOAD_FAIL starts a new load and reports LOADING.
    REWARD_AD_STATE GetState();

    REWARD_AD_TYPE m_type = REWARD_AD_TYPE::NORMAL;

private:
    std::function<void()> m_onComplete;
};
