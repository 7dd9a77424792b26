#pragma once
// The interstitial slot: loads, shows and reloads after every close.
#include <functional>
#include <string>

#include "services/ads/AdNetworkFullScreenSlot.h"
#include "services/ads/AdTypes.h"

class AdNetworkInterstitial : public AdNetworkFullScreenSlot<INTERSTITIAL_STATE, LocalAds::InterstitialAd> {
public:
    ~AdNetworkInterstitial() { Release(); }

    void Init(INTERSTITIAL_TYPE interstitialType, const std::string& id, std::function<void()> onOpen,
        std::function<void()> onClose, bool isEnableLog);
    // LOAD_SUCCESS that the SDK no longer holds, or LOAD_FAIL, start a new load; the resulting
    // state is reported.
    INTERSTITIAL_STATE GetState();

    INTERSTITIAL_TYPE type = INTERSTITIAL_TYPE::NORMAL;
};
