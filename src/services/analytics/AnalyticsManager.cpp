/*
 * Fans each analytics operation out to the backends in array order. Init builds the set through
 * the linked factory and may run again, which replaces every backend; the other operations simply
 * forward their arguments through ForEach.
 */
#include "services/analytics/AnalyticsManager.h"

#include "engine/core/Log.h"
#include "services/analytics/AnalyticsPlatform.h"

AnalyticsManager& AnalyticsManager::Instance()
{
    static AnalyticsManager manager;
    return manager;
}

template <class F>
void AnalyticsManager::ForEach(F&& call)
{
    // Empty slots are skipped, so calls before Init, or with no factory linked, do nothing.
    for (auto& backend : m_arrayAnalytics)
        if (backend)
            call(*backend);
}

void AnalyticsManager::Init()
{
    // The service's answer to an earlier start reaches its own backend, before that one goes.
    Flush();
    if (AnalyticsPlatform::createBackends) {
        // The assignment destroys the previous backends, which is why the flush has to come first.
        m_arrayAnalytics = AnalyticsPlatform::createBackends();
    } else {
        Engine::Log::Error("AnalyticsManager: no analytics backend is linked; no event is sent");
        // Clears the array so that backends of an earlier Init do not go on receiving events.
        m_arrayAnalytics = {};
    }
    ForEach([](IAnalytics& a) { a.Init(); });
}

void AnalyticsManager::Flush() { ForEach([](IAnalytics& a) { a.Flush(); }); }

void AnalyticsManager::ClearLevel(int level) { ForEach([&](IAnalytics& a) { a.ClearLevel(level); }); }
void AnalyticsManager::GetClearLevelReward(int level) { ForEach([&](IAnalytics& a) { a.GetClearLevelReward(level); }); }
void AnalyticsManager::ShowRewardAds(REWARD_ADS_TYPE type, int param)
{
    ForEach([&](IAnalytics& a) { a.ShowRewardAds(type, param); });
}
void AnalyticsManager::UseItem(ITEM_TYPE type, int level) { ForEach([&](IAnalytics& a) { a.UseItem(type, level); }); }
void AnalyticsManager::ClickShopItem(SHOP_ITEM_TYPE type) { ForEach([&](IAnalytics& a) { a.ClickShopItem(type); }); }
void AnalyticsManager::PurchaseShopItem(SHOP_ITEM_TYPE type) { ForEach([&](IAnalytics& a) { a.PurchaseShopItem(type); }); }
void AnalyticsManager::MissionComplete(DAILY_MISSION_TYPE type) { ForEach([&](IAnalytics& a) { a.MissionComplete(type); }); }
void AnalyticsManager::MissionGetReward(DAILY_MISSION_TYPE type) { ForEach([&](IAnalytics& a) { a.MissionGetReward(type); }); }
