#pragma once
// The player's profile, and the flags and times that stay on the device.
#include <cstdint>

#include "util/DateTime.h"

struct SaveUserData {
    Util::DateTime lastLoginDate; // local midnight of the last day rollover; the minimum date when new
    int32_t gem = 0;
    int32_t prevGem = 0; // granted gems not yet in the balance
    int32_t clearLevel = 0;
    int32_t rewardClearLevel = 0; // reserved
    int32_t bottleSkinIndex = 0;
    int32_t capSkinIndex = 0;
    int32_t bgSkinIndex = 0;
};

struct SaveLocalUserData {
    // Reserved: no rule changes these yet, but they are kept and written.
    Util::DateTime lobbyAdsRewardTime;
    Util::DateTime shopAdsRewardTime;
    Util::DateTime shopPopupAdsRewardTime;
    Util::DateTime ingameItemShopAdsTime;
    bool isShowChangePlinkets = false;
    bool isShowReviewPopup = false;
    bool isShowSplashTutorial = false;
    bool isFirstPlay = true;
};
