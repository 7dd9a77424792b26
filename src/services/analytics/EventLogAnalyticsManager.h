#pragma once
// The event logger backend: builds each event's name and logs it to the app-analytics service.
// Every event is also written to the diagnostic log (isTestLog); in the development environment
// (--dev) it goes to the log only.
#include <atomic>
#include <optional>
#include <string>

#include "services/analytics/IAnalytics.h"

class EventLogAnalyticsManager : public IAnalytics {
public:
    EventLogAnalyticsManager();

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

    // Logs `eventName` locally when asked to; true in the development environment, where the
    // event is not sent.
    bool IsEditorCheck(const std::string& eventName) const;

    bool isTestLog = false;
    // Set (on the service's thread) once the service has reported itself ready.
    std::atomic<bool> isInit{false};

private:
    void Send(const std::optional<std::string>& eventName) const;
};
