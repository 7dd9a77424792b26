/*
 * Implements every IAnalytics operation with an empty body, so it works as a backend by itself and
 * as a base whose subclasses override only what they need, as SecondaryAnalyticsManager does with
 * Init.
 */
#pragma once
// The third analytics backend: kept in the fan-out, does nothing.
#include "services/analytics/IAnalytics.h"

class TertiaryAnalyticsManager : public IAnalytics {
public:
    void Init() override {}
    void ClearLevel(int) override {}
    void GetClearLevelReward(int) override {}
    void ShowRewardAds(REWARD_ADS_TYPE, int) override {}
    void UseItem(ITEM_TYPE, int) override {}
    void ClickShopItem(SHOP_ITEM_TYPE) override {}
    void PurchaseShopItem(SHOP_ITEM_TYPE) override {}
    void MissionComplete(DAILY_MISSION_TYPE) override {}
    void MissionGetReward(DAILY_MISSION_TYPE) override {}
};
