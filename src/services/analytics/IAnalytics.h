#pragma once
// One analytics backend. The analytics manager forwards every operation to each of its backends.
#include "services/analytics/AnalyticsTypes.h"

class IAnalytics : public AnalyticsTypes {
public:
    virtual ~IAnalytics() = default;
    virtual void Init() = 0;
    virtual void ClearLevel(int level) = 0;
    virtual void GetClearLevelReward(int level) = 0;
    virtual void ShowRewardAds(REWARD_ADS_TYPE type, int param) = 0;
    virtual void UseItem(ITEM_TYPE type, int level) = 0;
    virtual void ClickShopItem(SHOP_ITEM_TYPE type) = 0;
    virtual void PurchaseShopItem(SHOP_ITEM_TYPE type) = 0;
    virtual void MissionComplete(DAILY_MISSION_TYPE type) = 0;
    virtual void MissionGetReward(DAILY_MISSION_TYPE type) = 0;
    // Returns once every event handed over so far is stored (before the program ends).
    virtual void Flush() {}
};
