#pragma once
// The bottom banner slot. Its load result arrives on the network's worker thread; the state and
// the visibility wish are atomic, and showing or hiding the banner view is safe from any thread.
#include <atomic>
#include <memory>
#include <string>

#include "services/ads/AdTypes.h"
#include "services/ads/network/BannerView.h"

class AdNetworkBanner {
public:
    ~AdNetworkBanner();

    // Creates the banner view (standard size, bottom of the screen) and attaches its handlers.
    void Init(BANNER_TYPE bannerType, const std::string& id, bool isEnableLog);
    // Only from NONE or LOAD_FAIL.
    void Load();
    void Show();
    void Hide();
    // LOAD_FAIL starts a new load, whose state is reported.
    BANNER_STATE GetState();
    void Release();

    BANNER_TYPE type = BANNER_TYPE::NORMAL;

private:
    // Shows or hides the view as the game last asked, once an advertisement is loaded.
    void SetBanner();

    std::unique_ptr<LocalAds::BannerView> m_bannerView;
    std::atomic<BANNER_STATE> m_state{BANNER_STATE::NONE};
    std::atomic<bool> m_isShow{false};
    std::string m_id;
};
