/*
 * Makes the two start-up components known to the engine's component registry, each under its own
 * class name.
 */
#include "data/startup/StartUpComponents.h"

#include "data/startup/Main.h"
#include "data/startup/SceneInit.h"
#include "engine/resources/ComponentRegistry.h"

namespace StartUp {

void RegisterComponents()
{
    Engine::ComponentRegistry::Register<SceneInit>("SceneInit");
    Engine::ComponentRegistry::Register<Main>("Main");
}

} // namespace StartUp
