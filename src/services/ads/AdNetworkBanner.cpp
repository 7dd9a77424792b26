/*
 * Keeps one banner view in step with two separate facts: whether an advertisement has loaded and
 * whether the game wants it visible. Show and Hide record the wish, the load handlers record the
 * result, and SetBanner brings the two together. Init has to come first because it creates the
 * view; before that, Load does nothing and a Show is only remembered.
 */
#include "services/ads/AdNetworkBanner.h"

#include "engine/core/Log.h"

namespace {

std::string Prefix(BANNER_TYPE type) { return "AdNetwork Banner " + std::string(GetTypeName(type)) + " "; }

} // namespace

AdNetworkBanner::~AdNetworkBanner() { Release(); }

void AdNetworkBanner::Init(BANNER_TYPE bannerType, const std::string& id, bool isEnableLog)
{
    type = bannerType;
    m_id = id;
    m_bannerView = std::make_unique<LocalAds::BannerView>(m_id, LocalAds::AdSize::Banner(), LocalAds::AdPosition::BOTTOM);
    m_bannerView->OnBannerAdLoaded().Add([this] {
        // The state is stored first because SetBanner returns on anything but LOAD_SUCCESS. A Show
        // or Hide made while the load was running takes effect here.
        m_state = BANNER_STATE::LOAD_SUCCESS;
        SetBanner();
    });
    m_bannerView->OnBannerAdLoadFailed().Add([this](const LocalAds::AdError&) { m_state = BANNER_STATE::LOAD_FAIL; });
    if (!isEnableLog)
        return;
    // Each log handler captures its own copy of the prefix, so it needs nothing from the slot when
    // it runs.
    const std::string prefix = Prefix(type);
    m_bannerView->OnBannerAdLoaded().Add([prefix] { Engine::Log::Info(prefix + "Load Success"); });
    m_bannerView->OnBannerAdLoadFailed().Add(
        [prefix](const LocalAds::AdError& error) { Engine::Log::Error(prefix + "Load Fail : " + error.ToString()); });
    m_bannerView->OnAdFullScreenContentOpened().Add([prefix] { Engine::Log::Info(prefix + "Opne"); });
    m_bannerView->OnAdFullScreenContentClosed().Add([prefix] { Engine::Log::Info(prefix + "Close"); });
    m_bannerView->OnAdPaid().Add([prefix](const LocalAds::AdValue& value) {
        Engine::Log::Error(prefix + "OnPaidEvent : " + value.precision + " / " + std::to_string(value.valueMicros) + " / "
            + value.currencyCode);
    });
}

void AdNetworkBanner::Load()
{
    if (!m_bannerView)
        return;
    BANNER_STATE state = m_state.load();
    // Only one caller moves the slot to LOADING, so a banner never has two loads running.
    while (state == BANNER_STATE::NONE || state == BANNER_STATE::LOAD_FAIL) {
        // A failed exchange writes the current value into state and the loop tests it again. If
        // another caller has just set LOADING, the loop ends without a second load; a spurious
        // failure of the weak form simply retries.
        if (m_state.compare_exchange_weak(state, BANNER_STATE::LOADING)) {
            m_bannerView->LoadAd({});
            return;
        }
    }
}

void AdNetworkBanner::Show()
{
    m_isShow = true;
    SetBanner();
}

void AdNetworkBanner::Hide()
{
    m_isShow = false;
    SetBanner();
}

void AdNetworkBanner::SetBanner()
{
    if (m_state != BANNER_STATE::LOAD_SUCCESS || !m_bannerView)
        return;
    const bool show = m_isShow;
    Engine::Log::Error(std::string("SetBanner = ") + (show ? "True" : "False"));
    if (show)
        m_bannerView->Show();
    else
        m_bannerView->Hide();
}

BANNER_STATE AdNetworkBanner::GetState()
{
    // Asking for the state is what retries a failed load. The state is read again afterwards, so
    // the caller normally gets LOADING instead of LOAD_FAIL.
    if (m_state == BANNER_STATE::LOAD_FAIL)
        Load();
    return m_state;
}

void AdNetworkBanner::Release()
{
    if (m_bannerView)
        m_bannerView->Destroy();
}
