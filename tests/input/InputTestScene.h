#pragma once
// A 720 × 1280 screen with one canvas; helpers to make UI rects in reference pixels, measured
// from the canvas centre.
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Pointer.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"

namespace InputTest {

struct Scene {
    Scene()
    {
        Engine::Screen::Set(720, 1280, 160, {0, 0, 720, 1280});
        world = std::make_unique<Engine::World>();
        world->SetFixedDeltaTime(1.0 / 60.0);
        canvas = MakeCanvas("Canvas", 0);
        Engine::Input::ResetPointer();
    }
    ~Scene()
    {
        Engine::Input::ResetPointer();
        world.reset();
        Engine::Application::Reset();
    }

    Engine::SceneObject* MakeCanvas(const std::string& name, int order)
    {
        auto* c = Engine::SceneObject::Create(name);
        c->AddComponent<Engine::RectTransform>();
        c->AddComponent<Engine::Canvas>()->m_sortingOrder = order;
        return c;
    }

    // A rect centred at (x, y) from the parent's centre, with a plain image that catches raycasts.
    static Engine::SceneObject* Box(const std::string& name, Engine::SceneObject* parent, float x, float y, float w, float h)
    {
        auto* o = Engine::SceneObject::Create(name, parent);
        auto* rt = o->AddComponent<Engine::RectTransform>();
        rt->SetSizeDelta({w, h});
        rt->SetAnchoredPosition({x, y});
        o->AddComponent<Engine::Image>();
        return o;
    }

    // Screen pixel (top-left origin) of a point given from the screen centre in reference pixels.
    static Engine::Vector2 At(float x, float y) { return {360.0f + x, 640.0f - y}; }

    static void Tap(Engine::Vector2 p)
    {
        Engine::Input::InjectPointer(p, true);
        Engine::Input::InjectPointer(p, false);
    }

    std::unique_ptr<Engine::World> world;
    Engine::SceneObject* canvas = nullptr;
};

} // namespace InputTest
