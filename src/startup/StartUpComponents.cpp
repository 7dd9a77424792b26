/*
 * Gives SceneInit and Main the names under which the component registry knows them.
 */
#include "startup/StartUpComponents.h"

#include "startup/Main.h"
#include "startup/SceneInit.h"
#include "engine/resources/ComponentRegistry.h"

namespace StartUp {

void RegisterComponents()
{
    Engine::ComponentRegistry::Register<SceneInit>("SceneInit");
    Engine::ComponentRegistry::Register<Main>("Main");
}

} // namespace StartUp
