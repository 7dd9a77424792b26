// The UI raycast picks the topmost graphic that catches raycasts, in reverse draw order,
// respecting canvas groups, masks, active flags and canvas sorting order.
#include <gtest/gtest.h>

#include "InputTestScene.h"
#include "engine/input/Raycast.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Graphic.h"

namespace {

using InputTest::Scene;

struct HitCase {
    const char* name;
    float x, y;
    const char* expected; // null: nothing
};

TEST(UiRaycast, TopmostGraphicInReverseDrawOrder)
{
    Scene s;
    // Panel (400 × 400) with two overlapping cards; the second is drawn later, so on top.
    auto* panel = Scene::Box("Panel", s.canvas, 0, 0, 400, 400);
    Scene::Box("CardA", panel, -50, 0, 200, 200);
    Scene::Box("CardB", panel, 50, 0, 200, 200);
    auto* badge = Scene::Box("Badge", Scene::Box("Holder", panel, -150, 150, 60, 60), 0, 0, 30, 30);
    (void)badge;
    // A label over CardA that does not catch raycasts.
    Scene::Box("Label", panel, -100, -80, 80, 30)->GetComponent<Engine::Image>()->m_raycastTarget = false;
    // A hidden overlay.
    Scene::Box("Hidden", s.canvas, 0, 0, 720, 1280)->SetActive(false);
    // A group that lets raycasts through, over the top right.
    auto* ghost = Scene::Box("Ghost", s.canvas, 150, 150, 100, 100);
    ghost->AddComponent<Engine::CanvasGroup>()->m_blocksRaycasts = false;
    Scene::Box("GhostChild", ghost, 0, 0, 100, 100);
    // A masked strip: its child sticks out of it below.
    auto* strip = Scene::Box("Strip", s.canvas, 0, -300, 300, 60);
    strip->AddComponent<Engine::RectMask2D>();
    Scene::Box("StripChild", strip, 0, -40, 300, 140);

    const HitCase cases[] = {
        {"later sibling on top", 0, 0, "CardB"},
        {"only the first sibling", -120, 0, "CardA"},
        {"child over its parent", -150, 150, "Badge"},
        {"parent around its child", -170, 170, "Holder"},
        {"panel outside the cards", 0, 180, "Panel"},
        {"label without raycast target", -100, -80, "CardA"},
        {"group not blocking raycasts", 150, 150, "Panel"},
        {"inside the mask", 0, -300, "StripChild"},
        {"outside the mask", 0, -400, nullptr},
        {"nothing at all", 330, 600, nullptr},
    };
    const Engine::View view = Engine::View::Current();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Graphic* hit = Engine::Input::RaycastUI(*s.world, view, Scene::At(c.x, c.y));
        const std::string name = hit ? hit->GetGameObject().GetName() : std::string("nothing");
        EXPECT_EQ(name, c.expected ? c.expected : "nothing");
    }
}

TEST(UiRaycast, HigherCanvasSortingOrderWinsOverTreeOrder)
{
    Scene s;
    auto* popups = s.MakeCanvas("Popups", 5);
    auto* later = s.MakeCanvas("Later", 0);
    Scene::Box("Dialog", popups, 0, 0, 200, 200);
    Scene::Box("Behind", later, 0, 0, 400, 400);
    const Engine::View view = Engine::View::Current();
    EXPECT_EQ(Engine::Input::RaycastUI(*s.world, view, Scene::At(0, 0))->GetGameObject().GetName(), "Dialog");
    EXPECT_EQ(Engine::Input::RaycastUI(*s.world, view, Scene::At(150, 0))->GetGameObject().GetName(), "Behind");
}

TEST(UiRaycast, ScaledAndMovedRectsAreHitWhereTheyAreDrawn)
{
    Scene s;
    auto* popup = Scene::Box("Popup", s.canvas, 100, 0, 200, 100);
    popup->GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    const Engine::View view = Engine::View::Current();
    // Half size: 100 × 50 around (100, 0).
    EXPECT_NE(Engine::Input::RaycastUI(*s.world, view, Scene::At(140, 20)), nullptr);
    EXPECT_EQ(Engine::Input::RaycastUI(*s.world, view, Scene::At(160, 0)), nullptr);
    // Moved through its Transform (as tweens do).
    popup->GetTransform().SetLocalPosition({-200, 0, 0});
    EXPECT_NE(Engine::Input::RaycastUI(*s.world, view, Scene::At(-200, 0)), nullptr);
    EXPECT_EQ(Engine::Input::RaycastUI(*s.world, view, Scene::At(100, 0)), nullptr);
}

TEST(UiRaycast, UiWorldPositionsMatchTheCameraFromTheStart)
{
    Scene s;
    // Before anything is drawn, a rect 100 reference pixels right of the centre is 1 unit right
    // of the camera (the 16:9 rule keeps 100 pixels per unit at the reference).
    auto* box = Scene::Box("Box", s.canvas, 100, -200, 10, 10);
    const auto p = box->GetTransform().GetPosition();
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.y, -2.0f, 1e-4f);
}

TEST(UiRaycast, ScreenPointOfRectsFollowsTheScreenSize)
{
    struct Case {
        int w, h;
        float x, y; // expected screen pixel of a rect at (100, 200) from the centre
    };
    const Case cases[] = {{720, 1280, 460, 440}, {1080, 1920, 690, 660}, {1080, 2400, 690, 900}, {1080, 1440, 652.5f, 495}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Scene s;
        Engine::Screen::Set(c.w, c.h, 160, {0, 0, static_cast<float>(c.w), static_cast<float>(c.h)});
        auto* box = Scene::Box("Box", s.canvas, 100, 200, 50, 50);
        const auto p = Engine::Input::GetScreenPoint(*box);
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->x, c.x, 0.01f);
        EXPECT_NEAR(p->y, c.y, 0.01f);
    }
}

} // namespace
