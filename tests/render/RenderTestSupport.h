#pragma once
// A headless backend over the source assets, a fresh world and a fixed frame time.
#include <memory>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Pointer.h"
#include "engine/platform/Application.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"
#include "engine/resources/Resources.h"

namespace RenderTest {

inline std::string AssetsDir() { return std::string(BALLPOUR_SOURCE_DIR) + "/assets"; }
inline std::string FixturesDir() { return BALLPOUR_FIXTURES_DIR; }
inline std::string OutputDir() { return BALLPOUR_BINARY_DIR; }

struct Headless {
    explicit Headless(int width = 720, int height = 1280)
    {
        Engine::Resources::SetRoots({AssetsDir()});
        Engine::BackendOptions options;
        options.headless = true;
        options.width = width;
        options.height = height;
        ok = backend.Init(options);
        world = std::make_unique<Engine::World>();
        world->SetFixedDeltaTime(1.0 / 60.0);
        Engine::Input::ResetPointer();
    }
    ~Headless()
    {
        world.reset();
        backend.Shutdown();
        Engine::Application::Reset();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            world->Step(1.0 / 60.0);
    }

    Engine::Backend backend;
    std::unique_ptr<Engine::World> world;
    bool ok = false;
};

// A text on a canvas of its own: centred at `size` (reference pixels), or filling the canvas when
// no size is given.
inline Engine::Text* AddCanvasText(std::string text, Engine::Vector2 size = {0, 0})
{
    auto* canvas = Engine::SceneObject::Create("Canvas");
    canvas->AddComponent<Engine::RectTransform>();
    canvas->AddComponent<Engine::Canvas>();
    auto* object = Engine::SceneObject::Create("Text", canvas);
    auto* rect = object->AddComponent<Engine::RectTransform>();
    if (size.x <= 0.0f)
        rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta(size);
    auto* widget = object->AddComponent<Engine::Text>();
    widget->m_text = std::move(text);
    return widget;
}

} // namespace RenderTest
