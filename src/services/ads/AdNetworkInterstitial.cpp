/*
 * Sets up the interstitial's log lines, leaves event handling to the shared slot, and renews a
 * missing advertisement when its state is asked for.
 */
#include "services/ads/AdNetworkInterstitial.h"

void AdNetworkInterstitial::Init(INTERSTITIAL_TYPE interstitialType, const std::string& id, std::function<void()> onOpen,
    std::function<void()> onClose, bool isEnableLog)
{
    type = interstitialType;
    const std::string prefix = "AdNetwork Interstitial " + std::string(GetTypeName(type)) + " ";
    Attach(id, std::move(onOpen), std::move(onClose), isEnableLog,
        {prefix + "OnAdLoaded", prefix + "OnAdOpening", prefix + "OnAdDidRecordImpression", prefix + "OnAdClosed",
            prefix + "OnAdFailedToLoad", prefix + "OnAdFailedToShow", prefix + "OnPaidEvent"});
}

INTERSTITIAL_STATE AdNetworkInterstitial::GetState()
{
    const INTERSTITIAL_STATE state = m_state;
    // The stored state can still say LOAD_SUCCESS after the advertisement is gone, so IsLoaded is
    // checked too. Load sets LOADING before it returns.
    if ((state == INTERSTITIAL_STATE::LOAD_SUCCESS && m_ad && !m_ad->IsLoaded()) || state == INTERSTITIAL_STATE::LOAD_FAIL)
        Load();
    return m_state;
}
