#pragma once
// What the interstitial and rewarded slots share. SDK events arrive on the network's worker
// thread: the slot changes its state there at once (the state is atomic), and posts the rest —
// telling its listeners, calling the manager's handlers — to the frame loop (AdMainThread).
//
// A show that fails after it was asked for turns the slot LOAD_FAIL and then calls the manager's
// close handler, so that a caller waiting for its close callback always goes on.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "services/ads/AdMainThread.h"
#include "services/ads/network/FullScreenAd.h"

template <class STATE, class AD>
class AdNetworkFullScreenSlot {
public:
    using Listener = std::function<void(STATE)>;

    AdNetworkFullScreenSlot() = default;
    AdNetworkFullScreenSlot(const AdNetworkFullScreenSlot&) = delete;
    AdNetworkFullScreenSlot& operator=(const AdNetworkFullScreenSlot&) = delete;

    Engine::EventHandle AddChangeState(Listener listener) { return m_onChangeState.Add(std::move(listener)); }
    void RemoveChangeState(Engine::EventHandle listener) { m_onChangeState.Remove(listener); }

    // State LOADING (listeners told), then a load with an empty request. Any thread.
    void Load()
    {
        SetState(STATE::LOADING);
        if (m_ad)
            m_ad->LoadAd({});
    }
    void Show()
    {
        if (m_ad)
            m_ad->Show();
    }
    // No event of the advertisement arrives after this returns.
    void Release()
    {
        if (m_ad)
            m_ad->Destroy();
        m_life.reset();
    }

protected:
    // The log lines of one kind, each complete but for the SDK's text after " : ".
    struct LogLines {
        std::string loaded, opening, impression, closed, failedToLoad, failedToShow, paid;
    };

    ~AdNetworkFullScreenSlot() { Release(); }

    // Creates the SDK object and attaches the handlers (and the log listeners when asked).
    void Attach(const std::string& id, std::function<void()> onOpen, std::function<void()> onClose, bool isEnableLog,
        const LogLines& lines)
    {
        m_id = id;
        m_onOpen = std::move(onOpen);
        m_onClose = std::move(onClose);
        m_ad = std::make_unique<AD>(m_id);
        m_ad->OnAdLoaded().Add([this] { SetState(STATE::LOAD_SUCCESS); });
        m_ad->OnAdFailedToLoad().Add([this](const LocalAds::AdError&) { SetState(STATE::LOAD_FAIL); });
        m_ad->OnAdFailedToShow().Add([this](const LocalAds::AdError&) {
            SetState(STATE::LOAD_FAIL);
            PostToMain([this] { Call(m_onClose); });
        });
        m_ad->OnAdOpening().Add([this] { PostToMain([this] { Call(m_onOpen); }); });
        m_ad->OnAdClosed().Add([this] {
            Load();
            PostToMain([this] { Call(m_onClose); });
        });
        if (isEnableLog)
            AttachLog(lines);
    }

    void SetState(STATE state)
    {
        m_state = state;
        PostToMain([this, state] { m_onChangeState.Invoke(state); });
    }
    void PostToMain(std::function<void()> work) { Ads::mainThread.Post(m_life, std::move(work)); }
    static void Call(const std::function<void()>& action)
    {
        if (action)
            action();
    }

    std::unique_ptr<AD> m_ad;
    std::atomic<STATE> m_state{STATE::NONE};
    std::string m_id;
    std::function<void()> m_onOpen;
    std::function<void()> m_onClose;
    // Touched on the game's thread only (notifications are posted there).
    Engine::EventOf<STATE> m_onChangeState;

private:
    void AttachLog(const LogLines& lines)
    {
        m_ad->OnAdLoaded().Add([line = lines.loaded] { Engine::Log::Info(line); });
        m_ad->OnAdOpening().Add([line = lines.opening] { Engine::Log::Info(line); });
        m_ad->OnAdDidRecordImpression().Add([line = lines.impression] { Engine::Log::Info(line); });
        m_ad->OnAdClosed().Add([line = lines.closed] { Engine::Log::Info(line); });
        m_ad->OnAdFailedToLoad().Add(
            [line = lines.failedToLoad](const LocalAds::AdError& e) { Engine::Log::Error(line + " : " + e.ToString()); });
        m_ad->OnAdFailedToShow().Add(
            [line = lines.failedToShow](const LocalAds::AdError& e) { Engine::Log::Error(line + " : " + e.ToString()); });
        m_ad->OnPaidEvent().Add([line = lines.paid](const LocalAds::AdValue& v) {
            Engine::Log::Error(line + " : " + v.precision + " / " + std::to_string(v.valueMicros) + " / " + v.currencyCode);
        });
    }

    // Posts made by a slot destroyed since are dropped.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
