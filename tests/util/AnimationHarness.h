#pragma once
// A world with a fixed frame time of 1/16 s (exact in binary, so progress sums are exact) and a
// host component that runs the tasks under test.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace UtilTest {

inline constexpr double kFrame = 1.0 / 16.0;

struct Host : Engine::Component {};

class AnimationHarness {
public:
    AnimationHarness()
    {
        world = std::make_unique<Engine::World>();
        world->SetFixedDeltaTime(kFrame);
        hostObject = Engine::SceneObject::Create("host");
        host = hostObject->AddComponent<Host>();
        targetObject = Engine::SceneObject::Create("target");
        // One frame so that the tasks started by a test see a frame time of 1/16 s.
        world->Step(0);
    }
    ~AnimationHarness() { world.reset(); }

    Engine::Transform& Target() { return targetObject->GetTransform(); }
    void Step(int frames = 1) { world->RunFrames(frames, 0); }

    std::unique_ptr<Engine::World> world;
    Engine::SceneObject* hostObject = nullptr;
    Host* host = nullptr;
    Engine::SceneObject* targetObject = nullptr;
};

} // namespace UtilTest
