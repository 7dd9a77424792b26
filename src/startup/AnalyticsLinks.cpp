/*
 * Fills the UI and controller analytics slots with lambdas that forward to the AnalyticsManager
 * singleton, so that code calling a slot does not depend on the manager. The instance is looked up
 * when a slot is called, not while linking. LinkSlots must therefore run before the first event
 * worth recording.
 */
#include "startup/AnalyticsLinks.h"

#include "data/controller/ControllerLinks.h"
#include "engine/core/Log.h"
#include "data/runtime/DataLevel.h"
#include "services/analytics/AnalyticsManager.h"
#include "ui/UILinks.h"

namespace Analytics {

void LinkSlots()
{
    // The kind arrives as text; one that FindRewardAdsType does not know is logged and dropped, so
    // no event is sent under a default type.
    UILinks::rewardAdsAnalytics = [](std::string_view kind, int level) {
        AnalyticsManager::REWARD_ADS_TYPE type{};
        if (!AnalyticsManager::FindRewardAdsType(kind, type)) {
            Engine::Log::Error("Analytics: no rewarded advertisement kind " + std::string(kind));
            return;
        }
        AnalyticsManager::Instance().ShowRewardAds(type, level);
    };
    Controller::Links::useItemAnalytics = [](ITEM_TYPE type) {
        AnalyticsManager::Instance().UseItem(type, Data::Level::currentLevel);
    };
    Controller::Links::levelClearAnalytics = [](int level) { AnalyticsManager::Instance().ClearLevel(level); };
    Controller::Links::clearLevelRewardAnalytics = [](int level) { AnalyticsManager::Instance().GetClearLevelReward(level); };
    Controller::Links::missionCompleteAnalytics = [](int type) {
        // The slot carries a plain int, whose numbering has to match DAILY_MISSION_TYPE because
        // the cast maps it by value.
        AnalyticsManager::Instance().MissionComplete(static_cast<AnalyticsManager::DAILY_MISSION_TYPE>(type));
    };
    Controller::Links::missionGetRewardAnalytics = [](int type) {
        AnalyticsManager::Instance().MissionGetReward(static_cast<AnalyticsManager::DAILY_MISSION_TYPE>(type));
    };
    // The shop's first offer is hints, the second undos.
    auto shopItem = [](ITEM_TYPE item) {
        return item == ITEM_TYPE::HINT ? AnalyticsManager::SHOP_ITEM_TYPE::hint : AnalyticsManager::SHOP_ITEM_TYPE::undo;
    };
    // shopItem is captured by copy because the slot outlives this function.
    Controller::Links::clickShopItemAnalytics = [shopItem](ITEM_TYPE item) { AnalyticsManager::Instance().ClickShopItem(shopItem(item)); };
    Controller::Links::purchaseShopItemAnalytics = [shopItem](ITEM_TYPE item) {
        AnalyticsManager::Instance().PurchaseShopItem(shopItem(item));
    };
}

} // namespace Analytics
