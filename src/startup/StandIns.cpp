/*
 * Fills the factory slots of ads, the game service and analytics and registers the screens
 * belonging to the first two. No service is created here: each factory makes a new object when it
 * is called, and the caller owns it. A factory called before Choose would not find these choices.
 */
#include "startup/StandIns.h"

#include "engine/resources/ComponentRegistry.h"
#include "features/gameservice/GameServiceDesktop.h"
#include "features/gameservice/GameServicePlatform.h"
#include "features/gameservice/local/GameServiceScreen.h"
#include "services/ads/AdNetworkManager.h"
#include "services/ads/AdsPlatform.h"
#include "services/ads/network/AdScreen.h"
#include "services/analytics/AnalyticsPlatform.h"
#include "services/analytics/EventLogAnalyticsManager.h"
#include "services/analytics/SecondaryAnalyticsManager.h"
#include "services/analytics/TertiaryAnalyticsManager.h"

namespace StandIns {

void Choose()
{
    AdsPlatform::createAdsManager = [] { return std::make_unique<AdNetworkManager>(); };
    Engine::ComponentRegistry::Register<LocalAds::AdScreen>("AdScreen");

    GameServicePlatform::createGameService = [] { return std::make_unique<GameServiceDesktop>(); };
    Engine::ComponentRegistry::Register<LocalGameService::GameServiceScreen>("GameServiceScreen");

    AnalyticsPlatform::createBackends = [] {
        // The slot's type fixes the number of backends at three; adding one means changing the
        // array size there too.
        return std::array<std::unique_ptr<IAnalytics>, 3>{std::make_unique<TertiaryAnalyticsManager>(),
                                                          std::make_unique<SecondaryAnalyticsManager>(),
                                                          std::make_unique<EventLogAnalyticsManager>()};
    };
}

} // namespace StandIns
