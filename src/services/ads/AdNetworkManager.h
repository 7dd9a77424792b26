#pragma once
// The adapter over the local ad network: one banner, one interstitial and one rewarded slot per
// configured reward unit, created from the "AdsSetting" resource.
#include <functional>
#include <map>
#include <memory>

#include "services/ads/AdNetworkBanner.h"
#include "services/ads/AdNetworkInterstitial.h"
#include "services/ads/AdNetworkReward.h"
#include "services/ads/AdsSetting.h"
#include "services/ads/IAdsManager.h"

class AdNetworkManager : public IAdsManager {
public:
    // Reads the "AdsSetting" resource.
    AdNetworkManager();
    explicit AdNetworkManager(AdsSetting setting);
    ~AdNetworkManager() override;

    void Init(WaitForAction waitForAction, Action onInitComplete, Action onOpenInterstitial, Action onCloseInterstitial,
        Action onOpenReward, Action onCloseReward, Action onCompleteReward) override;
    void Release() override;
    void ShowBanner(BANNER_TYPE type) override;
    void HideBanner(BANNER_TYPE type) override;
    BANNER_STATE GetBannerState(BANNER_TYPE type) override;
    void ShowInterstitial(INTERSTITIAL_TYPE type) override;
    Engine::EventHandle AddChangeInterstitialState(INTERSTITIAL_TYPE type, InterstitialStateListener listener) override;
    void RemoveChangeInterstitialState(INTERSTITIAL_TYPE type, Engine::EventHandle listener) override;
    INTERSTITIAL_STATE GetInterstitialState(INTERSTITIAL_TYPE type) override;
    void ShowReward(REWARD_AD_TYPE type) override;
    Engine::EventHandle AddChangeRewardState(REWARD_AD_TYPE type, RewardStateListener listener) override;
    void RemoveChangeRewardState(REWARD_AD_TYPE type, Engine::EventHandle listener) override;
    REWARD_AD_STATE GetRewardState(REWARD_AD_TYPE type) override;
    bool HandleBackKey() override;

    const AdsSetting& GetSetting() const { return m_setting; }

private:
    // The unit a slot uses: the network's test unit of its kind, or the configured one.
    std::string UnitId(const AdsIds& ids, std::string_view testUnit) const;
    // Loads every slot; runs on the frame loop after the network reported its initialisation.
    void LoadAll();

    AdsSetting m_setting;
    std::map<BANNER_TYPE, std::unique_ptr<AdNetworkBanner>> m_dicBanner;
    std::map<INTERSTITIAL_TYPE, std::unique_ptr<AdNetworkInterstitial>> m_dicInterstitial;
    std::map<REWARD_AD_TYPE, std::unique_ptr<AdNetworkReward>> m_dicReward;

    WaitForAction m_waitForAction;
    Action m_onInitComplete;
    Action m_onOpenInterstitial;
    Action m_onCloseInterstitial;
    Action m_onOpenReward;
    Action m_onCloseReward;
    Action m_onCompleteReward;

    // The initialisation report of a manager destroyed since is dropped.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
