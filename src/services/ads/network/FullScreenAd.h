#pragma once
// A full-screen advertisement of the local ad network (interstitial or rewarded). Showing one
// hands it to AdScreen, which covers the screen with it, counts down and offers a close button;
// a rewarded one earns its reward only when the countdown has run out.
//
// Per show at most one opening, one reward and one closed event are reported; a show that cannot
// happen reports one failed-to-show event instead.
#include <memory>
#include <string>

#include "services/ads/network/AdCore.h"
#include "services/ads/network/AdEvent.h"

namespace LocalAds {

enum class FullScreenKind { INTERSTITIAL, REWARDED };

class FullScreenAdCore : public AdCore {
public:
    FullScreenAdCore(FullScreenKind kind, std::string unitId) : AdCore(std::move(unitId)), m_kind(kind) {}

    FullScreenKind GetKind() const { return m_kind; }

    // The game's thread.
    void Show();
    bool IsShowing() const;

    // AdScreen, on the game's thread: the advertisement is on screen; its countdown has run out;
    // the player closed it.
    void OnPresented();
    void OnCountdownFinished();
    void OnDismissed();

    AdEvent<> OnAdLoaded;
    AdEvent<AdError> OnAdFailedToLoad;
    AdEvent<AdError> OnAdFailedToShow;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdDidRecordImpression;
    AdEvent<AdValue> OnPaidEvent;
    AdEvent<Reward> OnUserEarnedReward; // rewarded only

protected:
    void ReportLoaded() override { OnAdLoaded.Invoke(); }
    void ReportLoadFailed(const AdError& error) override { OnAdFailedToLoad.Invoke(error); }

private:
    const FullScreenKind m_kind;
    bool m_showing = false;
    bool m_presented = false;
    bool m_rewardGiven = false;
};

// The part both kinds of full-screen advertisement share.
class FullScreenAd {
public:
    ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    void LoadAd(const AdRequest& request) { m_core->Load(request); }
    bool IsLoaded() const { return m_core->IsLoaded(); }
    void Show() { m_core->Show(); }
    void Destroy() { m_core->Destroy(); }

    AdEvent<>& OnAdLoaded() { return m_core->OnAdLoaded; }
    AdEvent<AdError>& OnAdFailedToLoad() { return m_core->OnAdFailedToLoad; }
    AdEvent<AdError>& OnAdFailedToShow() { return m_core->OnAdFailedToShow; }
    AdEvent<>& OnAdOpening() { return m_core->OnAdOpening; }
    AdEvent<>& OnAdClosed() { return m_core->OnAdClosed; }
    AdEvent<>& OnAdDidRecordImpression() { return m_core->OnAdDidRecordImpression; }
    AdEvent<AdValue>& OnPaidEvent() { return m_core->OnPaidEvent; }

protected:
    FullScreenAd(FullScreenKind kind, std::string unitId);
    std::shared_ptr<FullScreenAdCore> m_core;
};

class InterstitialAd : public FullScreenAd {
public:
    explicit InterstitialAd(std::string unitId) : FullScreenAd(FullScreenKind::INTERSTITIAL, std::move(unitId)) {}
};

class RewardedAd : public FullScreenAd {
public:
    explicit RewardedAd(std::string unitId) : FullScreenAd(FullScreenKind::REWARDED, std::move(unitId)) {}
    AdEvent<Reward>& OnUserEarnedReward() { return m_core->OnUserEarnedReward; }
};

} // namespace LocalAds
