/*
 * Turns each analytics operation into an event name and hands it to Send, which decides whether it
 * reaches the local analytics service. A missing name is dropped, and a development build only
 * logs the name.
 */
#include "services/analytics/EventLogAnalyticsManager.h"

#include "engine/core/Log.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/local/AnalyticsService.h"
#include "device/NativeManager.h"

namespace Events = AnalyticsEvents;

EventLogAnalyticsManager::EventLogAnalyticsManager() : isTestLog(true) {}

void EventLogAnalyticsManager::Init()
{
    LocalAnalytics::Service& service = LocalAnalytics::Service::Get();
    service.Reset();
    // The callback holds a bare this, so the object must outlive the answer.
    // AnalyticsManager::Init flushes before it replaces its backends for that reason.
    service.CheckAndFixDependenciesAsync([this](LocalAnalytics::DependencyStatus status) {
        if (status == LocalAnalytics::DependencyStatus::Available) {
            isInit = true;
            LocalAnalytics::Service::Get().SetAnalyticsCollectionEnabled(true);
        } else {
            Engine::Log::Error(std::string("Analytics: could not resolve all dependencies: ") +
                               LocalAnalytics::GetStatusName(status));
        }
    });
}

// Returns true when the event must be kept from the service, and logs the name on the way. With
// isTestLog set, as the constructor leaves it, other builds log the name too and still send it.
bool EventLogAnalyticsManager::IsEditorCheck(const std::string& eventName) const
{
    const bool editor = NativeManager::IsDevelopment();
    if (editor || isTestLog)
        Engine::Log::Debug("Analytics event: " + eventName);
    return editor;
}

void EventLogAnalyticsManager::Send(const std::optional<std::string>& eventName) const
{
    // The empty check comes first, as the name is dereferenced right after. Clearing level 15
    // sends "stage_clear_0015"; level 16 yields no name and is neither logged nor sent.
    if (eventName && !IsEditorCheck(*eventName))
        LocalAnalytics::Service::Get().LogEvent(*eventName);
}

void EventLogAnalyticsManager::ClearLevel(int level) { Send(Events::ClearLevel(level)); }
void EventLogAnalyticsManager::GetClearLevelReward(int level) { Send(Events::GetClearLevelReward(level)); }
void EventLogAnalyticsManager::ShowRewardAds(REWARD_ADS_TYPE type, int param) { Send(Events::ShowRewardAds(type, param)); }
void EventLogAnalyticsManager::UseItem(ITEM_TYPE type, int level) { Send(Events::UseItem(type, level)); }
void EventLogAnalyticsManager::ClickShopItem(SHOP_ITEM_TYPE type) { Send(Events::ClickShopItem(type)); }
void EventLogAnalyticsManager::PurchaseShopItem(SHOP_ITEM_TYPE type) { Send(Events::PurchaseShopItem(type)); }
void EventLogAnalyticsManager::MissionComplete(DAILY_MISSION_TYPE type) { Send(Events::MissionComplete(type)); }
void EventLogAnalyticsManager::MissionGetReward(DAILY_MISSION_TYPE type) { Send(Events::MissionGetReward(type)); }

// Waits on the service shared by the whole process, not on events of this object alone.
void EventLogAnalyticsManager::Flush() { LocalAnalytics::Service::Get().WaitIdle(); }
