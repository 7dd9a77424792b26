#pragma once
// The game's analytics: every operation goes, in order, to the backends that start-up linked
// (AnalyticsPlatform): the tertiary backend (does nothing), the secondary one (only initialises its
// service) and the event logger (builds the event name and logs it).
#include <array>
#include <memory>

#include "services/analytics/IAnalytics.h"

class AnalyticsManager : public IAnalytics {
public:
    // Created on first use; the backends exist once Init has run (events before it go nowhere).
    static AnalyticsManager& Instance();

    void Init() override;
    void ClearLevel(int level) override;
    void GetClearLevelReward(int level) override;
    void ShowRewardAds(REWARD_ADS_TYPE type, int param) override;
    void UseItem(ITEM_TYPE type, int level) override;
    void ClickShopItem(SHOP_ITEM_TYPE type) override;
    void PurchaseShopItem(SHOP_ITEM_TYPE type) override;
    void MissionComplete(DAILY_MISSION_TYPE type) override;
    void MissionGetReward(DAILY_MISSION_TYPE type) override;
    void Flush() override;

    std::array<std::unique_ptr<IAnalytics>, 3> m_arrayAnalytics;

private:
    template <class F>
    void ForEach(F&& call);
};
