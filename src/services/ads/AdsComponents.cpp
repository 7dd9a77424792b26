/*
 * Ties the layout name "AdManager" to the AdManager component type in the registry.
 */
#include "services/ads/AdsComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "services/ads/AdManager.h"

namespace Ads {

void RegisterComponents()
{
    Engine::ComponentRegistry::Register<AdManager>("AdManager");
}

} // namespace Ads
