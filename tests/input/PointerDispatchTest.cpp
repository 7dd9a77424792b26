// Presses go to buttons, toggles and world colliders; clicks happen on release over the pressed
// handler; interactable and canvas groups are respected; UI catches before the world.
#include <gtest/gtest.h>

#include "InputTestScene.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/PointerHandler.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Toggle.h"

namespace {

using InputTest::Scene;

// Counts what reaches an object. It sits beside a collider, without a Button, so the numbers show
// the dispatch alone.
class TapCounter : public Engine::Component, public Engine::PointerHandler {
public:
    int downs = 0, ups = 0, clicks = 0;
    void OnPointerDown(const Engine::PointerEvent&) override { ++downs; }
    void OnPointerUp(const Engine::PointerEvent&) override { ++ups; }
    void OnPointerClick(const Engine::PointerEvent&) override { ++clicks; }
};

struct ButtonCase {
    const char* name;
    bool interactable;
    bool groupInteractable;
    // In reference pixels from the centre. The button is 200 wide and reaches 100 to each side, so
    // 90 is still on it and 300 is off.
    float releaseX; // release point (press always at the button's centre)
    int clicks;
};

TEST(PointerDispatch, ButtonClicksOnReleaseOverItWhenInteractable)
{
    const ButtonCase cases[] = {
        {"tap", true, true, 0, 1},
        {"release elsewhere", true, true, 300, 0},
        {"release inside but off centre", true, true, 90, 1},
        {"not interactable", false, true, 0, 0},
        {"group not interactable", true, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        auto* group = Scene::Box("Group", s.canvas, 0, 0, 720, 1280);
        // The group is the button's parent: switching it off must block the button even though the
        // button's own flag stays on.
        group->AddComponent<Engine::CanvasGroup>()->m_interactable = c.groupInteractable;
        auto* object = Scene::Box("m_btnOk", group, 0, 0, 200, 80);
        auto* button = object->AddComponent<Engine::Button>();
        button->SetInteractable(c.interactable);
        int clicks = 0;
        button->OnClick().Add([&] { ++clicks; });
        Engine::Input::InjectPointer(Scene::At(0, 0), true);
        // Either flag being off already refuses the press, so the button does not even look
        // pressed; the release then has nothing to click.
        EXPECT_EQ(button->IsPressed(), c.interactable && c.groupInteractable);
        Engine::Input::InjectPointer(Scene::At(c.releaseX, 0), false);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(button->IsPressed());
    }
}

TEST(PointerDispatch, PressOnALabelReachesTheButtonBelowIt)
{
    Scene s;
    auto* object = Scene::Box("m_btnOk", s.canvas, 0, 0, 200, 80);
    auto* button = object->AddComponent<Engine::Button>();
    // The icon's image lies over the button's centre and catches the raycast, but has no handler.
    // The press has to climb to the parent to find one.
    Scene::Box("Icon", object, 0, 0, 40, 40);
    int clicks = 0;
    button->OnClick().Add([&] { ++clicks; });
    Scene::Tap(Scene::At(0, 0));
    EXPECT_EQ(clicks, 1);
}

TEST(PointerDispatch, PressedButtonShowsItsPressState)
{
    Scene s;
    auto* object = Scene::Box("m_btnOk", s.canvas, 0, 0, 200, 80);
    auto* button = object->AddComponent<Engine::Button>();
    auto* image = object->GetComponent<Engine::Image>();
    Engine::Input::InjectPointer(Scene::At(0, 0), true);
    // Only the direction is checked, darker than white, so that the exact press colour can change;
    // after the release the tint must be exactly white again.
    EXPECT_LT(image->m_stateTint.r, 1.0f);
    Engine::Input::InjectPointer(Scene::At(0, 0), false);
    EXPECT_EQ(image->m_stateTint, Engine::Color::White());
    button->SetInteractable(false);
    // Disabling takes effect at once, without a pointer event or a frame.
    EXPECT_LT(image->m_stateTint.a, 1.0f);
}

TEST(PointerDispatch, ToggleFlipsAndReportsItsValue)
{
    Scene s;
    auto* object = Scene::Box("m_toggleSound", s.canvas, 0, 0, 100, 100);
    auto* mark = Scene::Box("Checkmark", object, 0, 0, 50, 50);
    auto* toggle = object->AddComponent<Engine::Toggle>();
    // The second argument sets the value silently; the toggle starts as on, so three taps report
    // off, on, off.
    toggle->SetIsOn(true, false);
    std::vector<bool> values;
    toggle->OnValueChanged().Add([&](bool v) { values.push_back(v); });
    Scene::Tap(Scene::At(0, 0));
    Scene::Tap(Scene::At(0, 0));
    Scene::Tap(Scene::At(0, 0));
    EXPECT_EQ(values, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(toggle->GetIsOn());
    // Nothing in the test links the mark to the toggle: the toggle has to find it among its
    // children and hide it when off.
    EXPECT_FALSE(mark->IsActiveSelf());
    toggle->SetIsOn(false); // unchanged: no event
    EXPECT_EQ(values.size(), 3u);
}

TEST(PointerDispatch, WorldCollidersGetTapsTheUiDidNotCatch)
{
    Scene s;
    auto* camObject = Engine::SceneObject::Create("Camera");
    // Half the view height is 6.4 units, so 12.8 units fill 1280 pixels: 100 pixels to a unit, the
    // factor used for the taps below.
    camObject->AddComponent<Engine::Camera>()->m_orthographicSize = 6.4f;
    auto* bottle = Engine::SceneObject::Create("Bottle");
    bottle->GetTransform().SetPosition({1.0f, -2.0f, 0.0f});
    // Centred at (1, -2), it spans x from 0.5 to 1.5 and y from -3 to -1. The point (1.45, -2.9)
    // is just inside, x = 2 is outside.
    bottle->AddComponent<Engine::BoxCollider>()->m_size = {1.0f, 2.0f};
    auto* counter = bottle->AddComponent<TapCounter>();
    // A UI button covers the top half of the screen.
    Scene::Box("TopBar", s.canvas, 0, 320, 720, 640);

    struct Case {
        const char* name;
        float wx, wy; // press and release in world units
        int clicks;
    };
    const Case cases[] = {
        {"on the collider", 1.0f, -2.0f, 1},
        {"collider edge", 1.45f, -2.9f, 1},
        {"beside it", 2.0f, -2.0f, 0},
    };
    // One scene serves all rows, so the counter is never reset and the expected number adds up: 1,
    // 2, 2.
    int expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene::Tap(Scene::At(c.wx * 100.0f, c.wy * 100.0f));
        expected += c.clicks;
        EXPECT_EQ(counter->clicks, expected);
    }
    // Under the UI bar the world never hears the press.
    bottle->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    // The bottle now spans 200 to 400 pixels above the centre and the bar 0 to 640, so the tap
    // hits both. The bar has an image and no handler, and still keeps the press from the world.
    Scene::Tap(Scene::At(0, 300));
    EXPECT_EQ(counter->downs, 2);
    // Pressed on the bottle, released off it: up without a click.
    bottle->GetTransform().SetPosition({1.0f, -2.0f, 0.0f});
    // Pressed at the bottle's centre and released at (-3, -5) in world units, far off it. The
    // release still goes to the handler that was pressed, which keeps downs and ups in pairs.
    Engine::Input::InjectPointer(Scene::At(100, -200), true);
    Engine::Input::InjectPointer(Scene::At(-300, -500), false);
    EXPECT_EQ(counter->downs, 3);
    EXPECT_EQ(counter->ups, 3);
    EXPECT_EQ(counter->clicks, 2);
}

TEST(PointerDispatch, DestroyedButtonBetweenPressAndReleaseIsIgnored)
{
    Scene s;
    auto* object = Scene::Box("m_btnOk", s.canvas, 0, 0, 200, 80);
    int clicks = 0;
    object->AddComponent<Engine::Button>()->OnClick().Add([&] { ++clicks; });
    Engine::Input::InjectPointer(Scene::At(0, 0), true);
    Engine::SceneObject::Destroy(object);
    // Steps a frame so that a destruction put off until the frame's end has happened before the
    // release, which must not reach the handler that is gone.
    s.world->Step(1.0 / 60.0);
    Engine::Input::InjectPointer(Scene::At(0, 0), false);
    EXPECT_EQ(clicks, 0);
}

TEST(PointerDispatch, BackKeyEventReachesListeners)
{
    int backs = 0;
    // The listener refers to a local and the event is static, so it has to be removed by its
    // handle; the second raise shows that it no longer hears anything.
    const auto handle = Engine::Input::BackKey().Add([&] { ++backs; });
    Engine::Input::RaiseBackKey();
    Engine::Input::BackKey().Remove(handle);
    Engine::Input::RaiseBackKey();
    EXPECT_EQ(backs, 1);
}

} // namespace
