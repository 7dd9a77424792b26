/*
 * Makes the game service's screen component known to the engine's component registry under the
 * name "GameServiceScreen", for creation by name.
 */
#include "features/gameservice/GameServiceComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "features/gameservice/local/GameServiceScreen.h"

namespace GameService {

void RegisterComponents()
{
    Engine::ComponentRegistry::Register<LocalGameService::GameServiceScreen>("GameServiceScreen");
}

} // namespace GameService
