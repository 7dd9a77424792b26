/*
 * Stands between the game and the advertising adapter: it holds requests back until the terms are
 * accepted, forwards them, and turns the adapter's events into the callers' callbacks. Init
 * creates the adapter, or only notes that it is waiting; StartAfterConsent then finishes the job.
 * Full-screen requests store their callbacks, and the open, close and reward events move them into
 * a queue that is emptied on a later frame. Update first runs the work posted from the SDK's
 * thread, then one callback from AddTest. Without an adapter, state queries answer NONE.
 */
#include "services/ads/AdManager.h"

#include <algorithm>
#include <utility>

#include "data/controller/ControllerUser.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/ads/AdMainThread.h"
#include "services/ads/AdsPlatform.h"
#include "util/SceneSingleton.h"

namespace {

// The manager that AddTest hands to, guarded for the SDK's thread.
std::mutex instanceMutex;
AdManager* liveInstance = nullptr;

// An absence longer than this shows an interstitial on return.
constexpr double pauseInterstitialSeconds = 10.0;

} // namespace

AdManager& AdManager::Instance()
{
    return Game::FindOrCreateSingleton<AdManager>([] {
        Engine::SceneObject* host = Engine::SceneObject::Create("AdManager");
        host->SetSurviveSceneChange(true);
        return host->AddComponent<AdManager>();
    });
}

// Null when no factory is linked, which is why the calls below check m_adsManager before using it.
std::unique_ptr<IAdsManager> AdManager::GetAdsManager()
{
    if (!AdsPlatform::createAdsManager) {
        Engine::Log::Error("AdManager: no advertising SDK is linked; no advertisement is shown");
        return nullptr;
    }
    return AdsPlatform::createAdsManager();
}

// May be called from another thread. The instance lock is held until the callback is in the list,
// so the destructor cannot get past clearing liveInstance in the meantime. Without a live manager
// the callback is dropped.
void AdManager::AddTest(Action callback)
{
    std::lock_guard lock(instanceMutex);
    if (!liveInstance)
        return;
    std::lock_guard listLock(liveInstance->m_listTestMutex);
    liveInstance->listTest.push_back(std::move(callback));
}

void AdManager::OnCreate()
{
    // Instance sets this too; here it also covers a manager that was created some other way.
    GetGameObject().SetSurviveSceneChange(true);
    std::lock_guard lock(instanceMutex);
    liveInstance = this;
}

AdManager::~AdManager()
{
    {
        std::lock_guard lock(instanceMutex);
        // Clears the pointer only if it is still this manager's, so a newer instance stays
        // reachable. The block ends the lock before the adapter is shut down.
        if (liveInstance == this)
            liveInstance = nullptr;
    }
    // The adapter's slots stop their advertisements before the callbacks here go away.
    m_adsManager.reset();
}

namespace {

bool IsConsentDue() { return Controller::User::IsCheckKRTerm() || Controller::User::IsCheckEUTerm(); }

} // namespace

// While consent is due, no adapter is created at all, so nothing of the SDK is started from here.
// The handlers given to the adapter capture this; the destructor therefore drops the adapter
// first.
void AdManager::Init()
{
    if (IsConsentDue()) {
        Engine::Log::Info("AdManager: waiting for the terms to be accepted before any advertisement");
        m_isWaitingConsent = true;
        return;
    }
    m_isWaitingConsent = false;
    m_adsManager = GetAdsManager();
    if (m_adsManager)
        m_adsManager->Init([this](float seconds, Action action) { CallbackWaitAction(seconds, std::move(action)); },
        [this] { CallbackInitComplete(); }, [this] { CallbackInterstitialOpen(); }, [this] { CallbackInterstitialClose(); },
        [this] { CallbackRewardOpen(); }, [this] { CallbackRewardClose(); }, [this] { CallbackRewardComplete(); });
    // Despite its name, true means that an interstitial may be shown on return to the game.
    m_donShowPauseAds = true;
}

void AdManager::Update()
{
    // Work the SDK's thread handed over: state listeners and the handlers below.
    Ads::mainThread.RunPending();
    // One callback is taken per frame, so three queued ones need three frames. It runs after the
    // lock is released and may therefore call AddTest itself.
    Action next;
    {
        std::lock_guard lock(m_listTestMutex);
        if (!listTest.empty()) {
            next = std::move(listTest.front());
            listTest.erase(listTest.begin());
        }
    }
    if (next)
        next();
}

// Does nothing unless Init was held back and the terms are now settled, so repeated calls are
// harmless.
void AdManager::StartAfterConsent()
{
    if (!m_isWaitingConsent || IsConsentDue())
        return;
    Engine::Log::Info("AdManager: the terms are accepted; advertisements start");
    Init();
    // Init has cleared the waiting flag by now; otherwise ShowBanner would put each banner back on
    // the list.
    for (BANNER_TYPE type : std::exchange(m_bannersAfterConsent, {}))
        ShowBanner(type);
}

void AdManager::ShowBanner(BANNER_TYPE type)
{
    if (m_isWaitingConsent) {
        // Asking twice for the same banner while waiting leaves one entry, so it is shown once.
        if (std::find(m_bannersAfterConsent.begin(), m_bannersAfterConsent.end(), type) == m_bannersAfterConsent.end())
            m_bannersAfterConsent.push_back(type);
        return;
    }
    if (m_adsManager)
        m_adsManager->ShowBanner(type);
}

void AdManager::HideBanner(BANNER_TYPE type)
{
    // A banner hidden before consent must not appear once advertisements start.
    std::erase(m_bannersAfterConsent, type);
    if (m_adsManager)
        m_adsManager->HideBanner(type);
}

// When an advertisement is shown, the callbacks wait for the adapter's events. Otherwise both run
// inside this call, open before close, so the caller must be ready for them before it returns.
void AdManager::ShowInterstitial(INTERSTITIAL_TYPE type, Action onOpen, Action onClose)
{
    // Keeps the return from this advertisement from bringing up another one through
    // ShowPauseInterstitial.
    m_donShowPauseAds = false;
    // A loaded state also proves that the adapter exists, since the query answers NONE without
    // one.
    const bool loaded = GetInsterstitialState(type) == INTERSTITIAL_STATE::LOAD_SUCCESS;
    if (loaded && !m_isInterstitialRequested) {
        m_actionInterstitialOpen = std::move(onOpen);
        m_actionInterstitialClose = std::move(onClose);
        // Callbacks and flag are set before the adapter is called, so an event raised during that
        // call finds them in place.
        m_isInterstitialRequested = true;
        m_adsManager->ShowInterstitial(type);
        return;
    }
    // No advertisement (or one still on screen): the caller's flow goes on at once.
    if (onOpen)
        onOpen();
    if (onClose)
        onClose();
}

INTERSTITIAL_STATE AdManager::GetInsterstitialState(INTERSTITIAL_TYPE type)
{
    return m_adsManager ? m_adsManager->GetInterstitialState(type) : INTERSTITIAL_STATE::NONE;
}

void AdManager::ShowReward(REWARD_AD_TYPE type, Action onOpen, Action onClose, Action onRewarded)
{
    // A second request during a running one must not replace its callbacks. Its own onClose is
    // queued so that the caller can go on; its onOpen and onRewarded are not used.
    if (m_isRewardRequested) {
        if (onClose)
            AddCallbackEvent(std::move(onClose));
        return;
    }
    m_isRewardRequested = m_adsManager != nullptr;
    m_actionRewardOpen = std::move(onOpen);
    m_actionRewardClose = std::move(onClose);
    m_actionRewardComplete = std::move(onRewarded);
    m_donShowPauseAds = false;
    if (m_adsManager)
        m_adsManager->ShowReward(type);
}

REWARD_AD_STATE AdManager::GetRewardState(REWARD_AD_TYPE type)
{
    return m_adsManager ? m_adsManager->GetRewardState(type) : REWARD_AD_STATE::NONE;
}

// Listeners live in the adapter: before Init has created it, the listener is not kept and the
// handle is 0.
Engine::EventHandle AdManager::AddEventChangeRewardState(IAdsManager::RewardStateListener listener, REWARD_AD_TYPE type)
{
    return m_adsManager ? m_adsManager->AddChangeRewardState(type, std::move(listener)) : 0;
}

void AdManager::RemoveEventChangeRewardState(Engine::EventHandle listener, REWARD_AD_TYPE type)
{
    if (m_adsManager)
        m_adsManager->RemoveChangeRewardState(type, listener);
}

Engine::EventHandle AdManager::AddChangeInterstitialStateEvent(IAdsManager::InterstitialStateListener listener, INTERSTITIAL_TYPE type)
{
    return m_adsManager ? m_adsManager->AddChangeInterstitialState(type, std::move(listener)) : 0;
}

void AdManager::RemoveChangeInterstitialStateEvent(Engine::EventHandle listener, INTERSTITIAL_TYPE type)
{
    if (m_adsManager)
        m_adsManager->RemoveChangeInterstitialState(type, listener);
}

Engine::EventHandle AdManager::AddChangeBannerStateEvent(std::function<void(BANNER_STATE)>, BANNER_TYPE) { return 0; }

void AdManager::RemoveChangeBannerStateEvent(Engine::EventHandle, BANNER_TYPE) {}

void AdManager::SetPauseTime() { m_pauseStartTime = static_cast<float>(Engine::Time::RealtimeSinceStartup()); }

void AdManager::SetPauseAds(bool isPause) { m_donShowPauseAds = isPause; }

bool AdManager::HandleBackKey() { return m_adsManager && m_adsManager->HandleBackKey(); }

// Leaving at 100 s and returning at 112 s shows a loaded interstitial; returning at 108 s, or
// after exactly 10 s, does not. A block set by another advertisement or by SetPauseAds lasts for
// one return, because the last line lifts it whatever happened.
void AdManager::ShowPauseInterstitial()
{
    if (m_donShowPauseAds && Engine::Time::RealtimeSinceStartup() - m_pauseStartTime > pauseInterstitialSeconds
        && GetInsterstitialState(INTERSTITIAL_TYPE::NORMAL) == INTERSTITIAL_STATE::LOAD_SUCCESS)
        ShowInterstitial(INTERSTITIAL_TYPE::NORMAL);
    m_donShowPauseAds = true;
}

void AdManager::AddCallbackEvent(Action callback)
{
    m_queueCallbacks.push_back(std::move(callback));
    StartTask(CallbackEvent());
}

// Each queued callback starts a task, but the first to resume empties the whole queue and the rest
// find nothing. An entry is removed before it runs, so a callback can add another, which runs in
// the same loop.
Engine::FrameTask AdManager::CallbackEvent()
{
    co_await Engine::NextFrame();
    while (!m_queueCallbacks.empty()) {
        Action callback = std::move(m_queueCallbacks.front());
        m_queueCallbacks.pop_front();
        if (callback)
            callback();
    }
}

// The action is taken by value so that it stays alive in the task while the wait lasts.
Engine::FrameTask AdManager::WaitAction(float seconds, Action action)
{
    co_await Engine::WaitSeconds(seconds);
    if (action)
        action();
}

void AdManager::CallbackWaitAction(float seconds, Action action) { StartTask(WaitAction(seconds, std::move(action))); }

void AdManager::CallbackInitComplete() {}

// The handlers below run on the frame loop (the slots post them there). Each stored callback is
// taken when it is queued, so an event reported twice cannot run a caller's callback twice.

void AdManager::OnFullScreenOpen(Action& stored)
{
    Controller::User::SystemPause(true);
    if (Action open = std::exchange(stored, nullptr))
        AddCallbackEvent(std::move(open));
}

void AdManager::OnFullScreenClose(Action& stored, bool& requested)
{
    // Cleared before the close callback is queued, so that callback can already ask for the next
    // advertisement.
    requested = false;
    Controller::User::SystemPause(false);
    if (Action close = std::exchange(stored, nullptr))
        AddCallbackEvent(std::move(close));
}

void AdManager::CallbackInterstitialOpen() { OnFullScreenOpen(m_actionInterstitialOpen); }

void AdManager::CallbackInterstitialClose() { OnFullScreenClose(m_actionInterstitialClose, m_isInterstitialRequested); }

void AdManager::CallbackRewardOpen() { OnFullScreenOpen(m_actionRewardOpen); }

void AdManager::CallbackRewardClose() { OnFullScreenClose(m_actionRewardClose, m_isRewardRequested); }

void AdManager::CallbackRewardComplete()
{
    if (!m_actionRewardComplete)
        return;
    // Runs whatever the reward callback holds when the queue reaches it, and only once.
    AddCallbackEvent([this] {
        if (Action rewarded = std::exchange(m_actionRewardComplete, nullptr))
            rewarded();
    });
}
