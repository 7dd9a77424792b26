/*
 * Adds the earned reward to the shared full-screen slot: the SDK's reward event is posted to the
 * frame loop, where the completion callback runs.
 */
#include "services/ads/AdNetworkReward.h"

void AdNetworkReward::Init(REWARD_AD_TYPE rewardType, const std::string& id, std::function<void()> onOpen,
    std::function<void()> onClose, std::function<void()> onComplete, bool isEnableLog)
{
    m_type = rewardType;
    m_onComplete = std::move(onComplete);
    const std::string prefix = "AdNetwork Reward ";
    Attach(id, std::move(onOpen), std::move(onClose), isEnableLog,
        {prefix + "OnAdLoaded", prefix + "OnAdOpening", prefix + "OnAdDidRecordImpression", prefix + "OnAdClosed",
            prefix + "OnAdFailedToLoad", prefix + "OnAdFailedToShow", prefix + "OnPaidEvent"});
    // Must follow Attach, which creates m_ad. Posting through the slot drops the callback if the
    // slot is destroyed first.
    m_ad->OnUserEarnedReward().Add([this](const LocalAds::Reward&) { PostToMain([this] { Call(m_onComplete); }); });
    if (isEnableLog)
        m_ad->OnUserEarnedReward().Add([prefix](const LocalAds::Reward&) { Engine::Log::Info(prefix + "OnUserEarnedReward"); });
}

REWARD_AD_STATE AdNetworkReward::GetState()
{
    if (m_state == REWARD_AD_STATE::LOAD_FAIL) {
        Load();
        // LOADING is returned outright, so the caller sees it even if the new load has already
        // ended on the worker thread.
        return REWARD_AD_STATE::LOADING;
    }
    return m_state;
}
