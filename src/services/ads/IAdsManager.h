#pragma once
// The game's view of an advertising SDK, as the ads manager drives it. The composition root picks
// the implementation (AdsPlatform).
#include <functional>

#include "engine/core/Event.h"
#include "services/ads/AdTypes.h"

class IAdsManager {
public:
    using Action = std::function<void()>;
    // Runs a callback after that many seconds of game time.
    using WaitForAction = std::function<void(float, Action)>;
    using InterstitialStateListener = std::function<void(INTERSTITIAL_STATE)>;
    using RewardStateListener = std::function<void(REWARD_AD_STATE)>;

    virtual ~IAdsManager() = default;

    virtual void Init(WaitForAction waitForAction, Action onInitComplete, Action onOpenInterstitial,
        Action onCloseInterstitial, Action onOpenReward, Action onCloseReward, Action onCompleteReward) = 0;
    virtual void Release() = 0;
    virtual void ShowBanner(BANNER_TYPE type) = 0;
    virtual void HideBanner(BANNER_TYPE type) = 0;
    virtual BANNER_STATE GetBannerState(BANNER_TYPE type) = 0;
    virtual void ShowInterstitial(INTERSTITIAL_TYPE type) = 0;
    // Listeners are told on the game's thread; the handle removes that one listener.
    virtual Engine::EventHandle AddChangeInterstitialState(INTERSTITIAL_TYPE type, InterstitialStateListener listener) = 0;
    virtual void RemoveChangeInterstitialState(INTERSTITIAL_TYPE type, Engine::EventHandle listener) = 0;
    virtual INTERSTITIAL_STATE GetInterstitialState(INTERSTITIAL_TYPE type) = 0;
    virtual void ShowReward(REWARD_AD_TYPE type) = 0;
    virtual Engine::EventHandle AddChangeRewardState(REWARD_AD_TYPE type, RewardStateListener listener) = 0;
    virtual void RemoveChangeRewardState(REWARD_AD_TYPE type, Engine::EventHandle listener) = 0;
    virtual REWARD_AD_STATE GetRewardState(REWARD_AD_TYPE type) = 0;
    // The SDK's full-screen advertisement over the game takes the back key first (closing it when
    // its close button works); true when one was up.
    virtual bool HandleBackKey() { return false; }
};
