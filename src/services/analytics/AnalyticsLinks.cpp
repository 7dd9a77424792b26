/*
 * Fills the callback slots of the UI and the controllers with calls to the analytics manager. The
 * manager is looked up at each call, so linking may come before its Init.
 */
#include "services/analytics/AnalyticsLinks.h"

#include "data/controller/ControllerLinks.h"
#include "engine/core/Log.h"
#include "game/level/DataLevel.h"
#include "services/analytics/AnalyticsManager.h"
#include "ui/UILinks.h"

namespace Analytics {

void LinkSlots()
{
    UILinks::rewardAdsAnalytics = [](std::string_view kind, int level) {
        AnalyticsManager::REWARD_ADS_TYPE type{};
        // The UI names the kind by text, such as "skip"; an unknown name is logged and no event
        // goes out.
        if (!AnalyticsManager::FindRewardAdsType(kind, type)) {
            Engine::Log::Error("Analytics: no rewarded advertisement kind " + std::string(kind));
            return;
        }
        AnalyticsManager::Instance().ShowRewardAds(type, level);
    };
    Controller::Links::useItemAnalytics = [](ITEM_TYPE type) {
        // The level is read when the item is used, not when the slot is linked.
        AnalyticsManager::Instance().UseItem(type, Data::Level::currentLevel);
    };
    Controller::Links::levelClearAnalytics = [](int level) { AnalyticsManager::Instance().ClearLevel(level); };
}

} // namespace Analytics
