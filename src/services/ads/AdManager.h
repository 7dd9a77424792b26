#pragma once
// The game's single entry point to advertising: the bottom banner, the interstitial and the
// rewarded advertisement. It mutes the game while a full-screen advertisement is on screen, runs
// every callback a caller hands in on the frame loop (at least one frame after the SDK's event,
// never on the SDK's thread), and decides when an interstitial is shown on return from the
// background.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FrameTask.h"
#include "services/ads/AdTypes.h"
#include "services/ads/IAdsManager.h"

class AdManager : public Engine::Component {
public:
    using Action = std::function<void()>;

    // The manager among the loaded objects, or a new host object "AdManager" kept across scenes.
    static AdManager& Instance();
    // The adapter over the advertising SDK that start-up linked (AdsPlatform), or none.
    static std::unique_ptr<IAdsManager> GetAdsManager();
    // Any thread: one callback for the frame loop, run one per frame (the SDK's initialisation
    // follow-up). Dropped when no manager exists.
    static void AddTest(Action callback);

    ~AdManager() override;

    // Starts the advertising SDK, unless a consent (the Korean or the European terms) is still
    // due: then nothing is requested or shown until StartAfterConsent finds it given.
    void Init();
    // After the terms were accepted: starts what Init held back and shows the banners asked for
    // meanwhile. Does nothing when nothing waits or a consent is still due.
    void StartAfterConsent();
    // Init is holding the SDK back for a consent.
    bool IsWaitingForConsent() const { return m_isWaitingConsent; }
    void ShowBanner(BANNER_TYPE type);
    void HideBanner(BANNER_TYPE type);
    void ShowInterstitial(INTERSTITIAL_TYPE type, Action onOpen = {}, Action onClose = {});
    INTERSTITIAL_STATE GetInsterstitialState(INTERSTITIAL_TYPE type);
    // Callers ask GetRewardState first and call this only on LOAD_SUCCESS. While an earlier
    // request is still on screen this one ends at once: its close runs, without a reward.
    void ShowReward(REWARD_AD_TYPE type, Action onOpen = {}, Action onClose = {}, Action onRewarded = {});
    REWARD_AD_STATE GetRewardState(REWARD_AD_TYPE type);
    Engine::EventHandle AddEventChangeRewardState(IAdsManager::RewardStateListener listener, REWARD_AD_TYPE type);
    void RemoveEventChangeRewardState(Engine::EventHandle listener, REWARD_AD_TYPE type);
    Engine::EventHandle AddChangeInterstitialStateEvent(IAdsManager::InterstitialStateListener listener, INTERSTITIAL_TYPE type);
    void RemoveChangeInterstitialStateEvent(Engine::EventHandle listener, INTERSTITIAL_TYPE type);
    // Accepted and ignored: nothing follows the banner's state.
    Engine::EventHandle AddChangeBannerStateEvent(std::function<void(BANNER_STATE)> listener, BANNER_TYPE type);
    void RemoveChangeBannerStateEvent(Engine::EventHandle listener, BANNER_TYPE type);
    void SetPauseTime();
    void SetPauseAds(bool isPause);
    // On every return from the background.
    void ShowPauseInterstitial();
    // The back key while a full-screen advertisement is up belongs to it, as on a phone: it acts
    // as the close button (when closing is allowed) and never reaches the game's popups.
    // False when no advertisement is on screen.
    bool HandleBackKey();

    // True when the next return from the background may show an interstitial; cleared right
    // before the game itself sends the player away (an advertisement, the game service's screens,
    // the store page).
    bool m_donShowPauseAds = false;
    // Real seconds since start at which the application last went to the background.
    float m_pauseStartTime = 0.f;

protected:
    void OnCreate() override;
    void Update() override;

private:
    void AddCallbackEvent(Action callback);
    Engine::FrameTask CallbackEvent();
    Engine::FrameTask WaitAction(float seconds, Action action);

    // A full-screen advertisement opened (mutes on) or closed (mutes back to the sound setting);
    // the stored callback is queued for the frame loop.
    void OnFullScreenOpen(Action& stored);
    void OnFullScreenClose(Action& stored, bool& requested);

    void CallbackWaitAction(float seconds, Action action);
    void CallbackInitComplete();
    void CallbackInterstitialOpen();
    void CallbackInterstitialClose();
    void CallbackRewardOpen();
    void CallbackRewardClose();
    void CallbackRewardComplete();

    std::deque<Action> m_queueCallbacks;
    Action m_actionInterstitialOpen;
    Action m_actionInterstitialClose;
    Action m_actionRewardOpen;
    Action m_actionRewardClose;
    Action m_actionRewardComplete;
    std::unique_ptr<IAdsManager> m_adsManager;
    // A request handed to the SDK whose close has not come back yet: a second request meanwhile
    // ends at once, so that it cannot take over the first one's callbacks.
    bool m_isInterstitialRequested = false;
    bool m_isWaitingConsent = false;
    // Banners asked for while waiting for a consent, shown once it is given.
    std::vector<BANNER_TYPE> m_bannersAfterConsent;
    bool m_isRewardRequested = false;
    std::mutex m_listTestMutex;
    std::vector<Action> listTest;
};
