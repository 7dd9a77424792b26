/*
 * Init starts the second service outside the development environment, and does nothing inside it.
 */
#include "services/analytics/SecondaryAnalyticsManager.h"

#include "services/analytics/local/AnalyticsService.h"
#include "device/NativeManager.h"

void SecondaryAnalyticsManager::Init()
{
    if (!NativeManager::IsDevelopment())
        LocalAnalytics::SecondService::Initialize();
}
