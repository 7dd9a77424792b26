/*
 * Makes the manager and the advertisement screen known to the component registry under the names
 * "AdManager" and "AdScreen".
 */
#include "services/ads/AdsComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "services/ads/AdManager.h"
#include "services/ads/network/AdScreen.h"

namespace Ads {

void RegisterComponents()
{
    Engine::ComponentRegistry::Register<AdManager>("AdManager");
    Engine::ComponentRegistry::Register<LocalAds::AdScreen>("AdScreen");
}

} // namespace Ads
