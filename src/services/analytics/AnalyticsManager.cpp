/*
 * Fans each analytics call out to the backends in m_arrayAnalytics through ForEach. Init creates
 * the three backends and then initialises them in array order; a second Init replaces them. Before
 * the first Init the entries are null and ForEach skips them.
 */
#include "services/analytics/AnalyticsManager.h"

#include "services/analytics/EventLogAnalyticsManager.h"
#include "services/analytics/SecondaryAnalyticsManager.h"
#include "services/analytics/TertiaryAnalyticsManager.h"
#include "services/analytics/local/AnalyticsService.h"

AnalyticsManager& AnalyticsManager::Instance()
{
    static AnalyticsManager manager;
    return manager;
}

// Can be defined here rather than in the header because it is private and called only by the
// members below.
template <class F>
void AnalyticsManager::ForEach(F&& call)
{
    for (auto& backend : m_arrayAnalytics)
        if (backend)
            call(*backend);
}

void AnalyticsManager::Init()
{
    // The service's answer to an earlier start reaches its own backend, before that one goes.
    LocalAnalytics::Service::Get().WaitIdle();
    // These assignments destroy the backends of an earlier Init, so the wait must come first: the
    // event logger gives the service a callback that captures its own `this`, which would dangle
    // if it ran afterwards.
    m_arrayAnalytics[0] = std::make_unique<TertiaryAnalyticsManager>();
    m_arrayAnalytics[1] = std::make_unique<SecondaryAnalyticsManager>();
    m_arrayAnalytics[2] = std::make_unique<EventLogAnalyticsManager>();
    ForEach([](IAnalytics& a) { a.Init(); });
}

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
