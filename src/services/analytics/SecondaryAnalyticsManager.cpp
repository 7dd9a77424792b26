/*
 * Starts the second service outside development; the event methods remain the inherited empty
 * ones.
 */
#include "services/analytics/SecondaryAnalyticsManager.h"

#include "services/analytics/local/AnalyticsService.h"
#include "services/native/NativeManager.h"

void SecondaryAnalyticsManager::Init()
{
    if (!NativeManager::IsDevelopment())
        LocalAnalytics::SecondService::Initialize();
}
