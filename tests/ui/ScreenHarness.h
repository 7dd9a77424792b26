#pragma once
// A headless world over the game's assets (and the rendered sounds) with every component type
// registered, a 720 × 1280 screen and a fixed frame time of 1/64 s (exact in binary). Shared by
// the screen, sound and start-up tests.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameHooks.h"
#include "engine/backend/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Pointer.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/render/EngineComponents.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"

namespace ScreenTest {

inline constexpr double kFrame = 1.0 / 64.0;

inline void RegisterAllOnce()
{
    static const bool done = [] {
        Engine::RegisterEngineComponents();
        Game::Register();
        return true;
    }();
    (void)done;
}

class ScreenHarness {
public:
    explicit ScreenHarness(std::vector<std::filesystem::path> extraRoots = {}, bool withSounds = true)
    {
        Engine::Application::Reset();
        Engine::Time::SetTimeScale(1.0f);
        std::vector<std::filesystem::path> roots = {std::filesystem::path(BALLPOUR_SOURCE_DIR) / "assets"};
        if (withSounds)
            roots.push_back(std::filesystem::path(BALLPOUR_BINARY_DIR) / "generated");
        roots.insert(roots.end(), extraRoots.begin(), extraRoots.end());
        Engine::Resources::SetRoots(roots);
        Engine::Templates::ClearCache();
        Engine::AudioClips::ClearCache();
        Engine::Sprites::ClearCache();
        Engine::Screen::Set(720, 1280, 320.0f, Engine::Rect{0, 0, 720, 1280});
        RegisterAllOnce();
        world = std::make_unique<Engine::World>();
        world->SetFixedDeltaTime(kFrame);
        Engine::Input::ResetPointer();
        world->Step(0);
    }
    ~ScreenHarness()
    {
        world.reset();
        Engine::Time::SetTimeScale(1.0f);
    }
    ScreenHarness(const ScreenHarness&) = delete;
    ScreenHarness& operator=(const ScreenHarness&) = delete;

    void Frames(int count) { world->RunFrames(count, 0); }
    // Enough frames for `seconds` of frame time (rounded up).
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.999)); }

    // The active object of that name drawn last, or null.
    Engine::SceneObject* Find(const std::string& name) const
    {
        Engine::SceneObject* found = nullptr;
        std::function<void(Engine::SceneObject&)> walk = [&](Engine::SceneObject& object) {
            if (!object.IsActiveInHierarchy())
                return;
            if (object.GetName() == name)
                found = &object;
            for (const auto& child : object.GetChildren())
                walk(*child);
        };
        for (const auto& root : world->GetRoots())
            walk(*root);
        return found;
    }
    bool IsActive(const std::string& name) const { return Find(name) != nullptr; }

    // A tap at the centre of the active object of that name, through the pointer as a finger.
    bool Tap(const std::string& name)
    {
        Engine::SceneObject* object = Find(name);
        if (!object)
            return false;
        const auto point = Engine::Input::GetScreenPoint(*object);
        if (!point)
            return false;
        Engine::Input::InjectPointer(*point, true);
        Frames(1);
        Engine::Input::InjectPointer(*point, false);
        Frames(1);
        return true;
    }

    std::unique_ptr<Engine::World> world;
};

} // namespace ScreenTest
