#pragma once
// What the game's frame benchmarks share: the shipped assets, every component type registered
// once, and an offscreen software backend of the given size.
#include <string>

#include "app/GameHooks.h"
#include "engine/backend/Backend.h"
#include "engine/render/EngineComponents.h"
#include "engine/resources/Resources.h"

namespace GameBench {

// False when no offscreen renderer could be made.
inline bool OpenBackend(Engine::Backend& backend, int width, int height)
{
    Engine::Resources::SetRoots({std::string(BALLPOUR_SOURCE_DIR) + "/assets"});
    Engine::BackendOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    return backend.Init(options);
}

inline void RegisterOnce()
{
    static const bool registered = [] {
        Engine::RegisterEngineComponents();
        Game::Register();
        return true;
    }();
    (void)registered;
}

} // namespace GameBench
