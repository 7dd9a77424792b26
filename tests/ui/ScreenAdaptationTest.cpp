// Camera size by screen ratio, safe-area anchors, the drag threshold in physical units, and the
// spinner on game time.
#include <gtest/gtest.h>

#include "ScreenHarness.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "ui/screen/CameraRate.h"
#include "ui/screen/EventSystemDragModifier.h"
#include "ui/screen/Rotate.h"
#include "ui/screen/SafeAreaUI.h"

namespace ScreenTest {
namespace {

// Checks the pure size calculation, with the ratio given as height divided by width.
TEST(CameraRateTest, TheViewWidensOnlyOnScreensTallerThanSixteenByNine)
{
    struct Case {
        int width, height;
        float size;
    };
    // Up to 16:9 (1.778) the size stays at 6.4; above that it grows with the ratio. 2400 / 1080 =
    // 2.222 gives 6.4 * 2.222 / 1.778 = 8.0, and 2000 / 1000 = 2 gives 7.2.
    const Case cases[] = {{1080, 1920, 6.4f}, {1080, 1440, 6.4f}, {720, 1280, 6.4f}, {1080, 2400, 8.0f}, {1000, 2000, 7.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Without the cast the integer division would turn 1920 / 1080 into 1.
        EXPECT_NEAR(CameraRate::GetCameraSize(static_cast<float>(c.height) / c.width), c.size, 1e-4f);
    }
}

TEST(CameraRateTest, AResizeChangesTheCameraInTheNextFrameAndAnUnchangedRatioNeverTouchesIt)
{
    ScreenHarness harness;
    Engine::SceneObject* object = Engine::SceneObject::Create("GameCamera");
    auto* camera = object->AddComponent<Engine::Camera>();
    object->AddComponent<CameraRate>();
    harness.Frames(1);
    EXPECT_NEAR(camera->GetOrthographicSize(), 6.4f, 1e-4f);

    Engine::Screen::Set(1080, 2400, 320.0f, Engine::Rect{0, 0, 1080, 2400});
    harness.Frames(1);
    EXPECT_NEAR(camera->GetOrthographicSize(), 8.0f, 1e-4f);

    // A marker value that the component would never compute. 1200 / 540 is the same ratio as 2400
    // / 1080, so if 3.0 survives two frames, the camera was not written again.
    camera->SetOrthographicSize(3.0f);
    Engine::Screen::Set(540, 1200, 320.0f, Engine::Rect{0, 0, 540, 1200}); // the same ratio
    harness.Frames(2);
    EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), 3.0f);
}

TEST(SafeAreaUITest, APanelMovesInsideTheSafeArea)
{
    struct Case {
        const char* what;
        Engine::Rect safe;
        // False when the anchors must stay as the test set them, which is the case for an empty
        // safe area.
        bool moved;
        Engine::Vector2 min, max;
    };
    // Rectangles are x, y, width, height with y counted from the bottom. With y 100 and height
    // 2100 on 2400 pixels the anchors run from 100 / 2400 to 2200 / 2400. The side insets give 54
    // / 1080 = 0.05 and (54 + 972) / 1080 = 0.95.
    const Case cases[] = {
        {"insets top and bottom", {0, 100, 1080, 2100}, true, {0.0f, 100.0f / 2400}, {1.0f, 2200.0f / 2400}},
        {"a top cut-out only", {0, 0, 1080, 2300}, true, {0.0f, 0.0f}, {1.0f, 2300.0f / 2400}},
        {"no inset", {0, 0, 1080, 2400}, true, {0.0f, 0.0f}, {1.0f, 1.0f}},
        {"an empty safe area", {0, 0, 0, 0}, false, {0, 0}, {1, 1}},
        {"side and bottom insets", {54, 48, 972, 2352}, true, {0.05f, 0.02f}, {0.95f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenHarness harness;
        Engine::Screen::Set(1080, 2400, 400.0f, c.safe);
        Engine::SceneObject* panel = Engine::SceneObject::Create("Panel");
        auto* rect = panel->AddComponent<Engine::RectTransform>();
        rect->SetAnchors({0, 0}, {1, 1});
        panel->AddComponent<SafeAreaUI>();
        harness.Frames(1);
        const Engine::Vector2 min = c.moved ? c.min : Engine::Vector2{0, 0};
        const Engine::Vector2 max = c.moved ? c.max : Engine::Vector2{1, 1};
        EXPECT_NEAR(rect->m_anchorMin.x, min.x, 1e-5f);
        EXPECT_NEAR(rect->m_anchorMin.y, min.y, 1e-5f);
        EXPECT_NEAR(rect->m_anchorMax.x, max.x, 1e-5f);
        EXPECT_NEAR(rect->m_anchorMax.y, max.y, 1e-5f);
        // Done once: a later change of the safe area is not followed.
        Engine::Screen::Set(1080, 2400, 400.0f, {0, 300, 1080, 2000});
        harness.Frames(1);
        // Following the second rectangle would have moved this anchor to 300 / 2400 = 0.125.
        EXPECT_NEAR(rect->m_anchorMin.y, min.y, 1e-5f);
    }
}

TEST(SafeAreaUITest, OnALandscapeScreenAPanelKeepsToThePortraitColumn)
{
    struct Case {
        const char* what;
        int width, height;
        Engine::Rect safe;
        float minX, maxX;
    };
    const float column = 720.0f * 720.0f / 1280.0f; // 405 pixels at 720 high
    // The column is 9:16 of the safe height and centred in the safe area, not on the screen. At
    // 1280 x 720 it spans 437.5 to 842.5 pixels. On the turned phone it is 390 * 0.5625 = 219.4
    // wide and starts at 47 + (750 - 219.4) / 2 = 312.3.
    const Case cases[] = {
        {"a 1280 x 720 window", 1280, 720, {0, 0, 1280, 720}, (1280 - column) / 2 / 1280, (1280 + column) / 2 / 1280},
        {"a turned phone with a side cut-out", 844, 390, {47, 0, 750, 390}, (47 + (750 - 390 * 0.5625f) / 2) / 844,
         (47 + (750 + 390 * 0.5625f) / 2) / 844},
        {"a portrait phone is left alone", 390, 844, {0, 0, 390, 844}, 0.0f, 1.0f},
        {"a square window is left alone", 800, 800, {0, 0, 800, 800}, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SafeAreaUI::Anchors anchors;
        ASSERT_TRUE(SafeAreaUI::GetSafeAnchors(c.safe, c.width, c.height, anchors));
        EXPECT_NEAR(anchors.min.x, c.minX, 1e-5f);
        EXPECT_NEAR(anchors.max.x, c.maxX, 1e-5f);
        // Vertically the column changes nothing: the anchors follow the safe area as they do in
        // portrait.
        EXPECT_NEAR(anchors.min.y, c.safe.y / c.height, 1e-5f);
        EXPECT_NEAR(anchors.max.y, (c.safe.y + c.safe.height) / c.height, 1e-5f);
    }
}

TEST(EventSystemDragModifierTest, TheThresholdIsHalfACentimetreInWholePixels)
{
    struct Case {
        float cm, dpi;
        int pixels;
    };
    // Pixels are cm / 2.54 * dpi with the fraction dropped: 0.5 cm at 440 dpi is 86.6 and gives
    // 86, at 160 dpi 31.5 gives 31. A density of 0 yields 0.
    const Case cases[] = {{0.5f, 440.0f, 86}, {0.5f, 0.0f, 0}, {0.5f, 160.0f, 31}, {1.0f, 254.0f, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(EventSystemDragModifier::GetThresholdPixels(c.cm, c.dpi), c.pixels) << c.cm << " cm at " << c.dpi;

    ScreenHarness harness;
    Engine::Screen::Set(1080, 2400, 440.0f, {0, 0, 1080, 2400});
    Engine::SceneObject::Create("EventSystem")->AddComponent<EventSystemDragModifier>();
    harness.Frames(1);
    EXPECT_EQ(Engine::Input::GetDragThreshold(), 86);
}

TEST(RotateTest, SpinsAHundredDegreesPerSecondOfGameTimeAndStandsStillWhenPaused)
{
    ScreenHarness harness;
    Engine::SceneObject* spinner = Engine::SceneObject::Create("Spinner");
    // Non-zero x and z angles show that the spin leaves the other two axes as they were.
    spinner->GetTransform().SetLocalEulerAngles({10.0f, 20.0f, 30.0f});
    spinner->AddComponent<Rotate>();
    // One frame first, so the component is already running when the start angle is read.
    harness.Frames(1);
    const float start = spinner->GetTransform().GetLocalEulerAngles().y;
    // 64 harness frames make one second. The angle begins near 20 degrees and ends near 120, below
    // 360, so the plain difference needs no wrap-around.
    harness.Frames(64);
    EXPECT_NEAR(spinner->GetTransform().GetLocalEulerAngles().y - start, 100.0f, 1e-3f);
    EXPECT_FLOAT_EQ(spinner->GetTransform().GetLocalEulerAngles().x, 10.0f);
    EXPECT_FLOAT_EQ(spinner->GetTransform().GetLocalEulerAngles().z, 30.0f);
    Engine::Time::SetTimeScale(0.0f);
    const float paused = spinner->GetTransform().GetLocalEulerAngles().y;
    harness.Frames(32);
    EXPECT_FLOAT_EQ(spinner->GetTransform().GetLocalEulerAngles().y, paused);
}

} // namespace
} // namespace ScreenTest
