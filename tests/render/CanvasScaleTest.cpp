// The canvas scale and the default camera follow the 16:9 rule.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"

namespace {

struct ScaleCase {
    float width, height;
    float scale;
    float halfHeight;
};

TEST(CanvasScale, FollowsTheSixteenByNineRule)
{
    const ScaleCase cases[] = {
        {720, 1280, 1.0f, 6.4f},      // the reference itself
        {1080, 1920, 1.5f, 6.4f},     // exactly 16:9: by height
        {450, 800, 0.625f, 6.4f},     // the default window, 16:9
        {1080, 1440, 1.125f, 6.4f},   // wider than 16:9: by height
        {1080, 2400, 1.5f, 8.0f},     // taller: by width, the camera grows
        {1440, 3200, 2.0f, 8.0f},     // taller, high DPI
        {1280, 720, 0.5625f, 6.4f},   // landscape: by height
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_FLOAT_EQ(Engine::Canvas::ScaleFor(c.width, c.height), c.scale);
        EXPECT_NEAR(Engine::View::DefaultHalfHeight(c.width, c.height), c.halfHeight, 1e-4f);
        // The reference size always keeps 720 wide or 1280 high.
        const Engine::Vector2 ref = Engine::Canvas::ReferenceSizeFor(c.width, c.height);
        EXPECT_TRUE(std::abs(ref.x - 720.0f) < 0.01f || std::abs(ref.y - 1280.0f) < 0.01f);
    }
}

TEST(CanvasScale, ViewMapsWorldUnitsToPixelsBothWays)
{
    Engine::View view;
    view.centre = {1.0f, -2.0f};
    view.halfHeight = 6.4f;
    view.screenWidth = 720;
    view.screenHeight = 1280;
    EXPECT_FLOAT_EQ(view.PixelsPerUnit(), 100.0f);
    const Engine::Vector2 centre = view.WorldToScreen({1.0f, -2.0f, 0});
    EXPECT_FLOAT_EQ(centre.x, 360.0f);
    EXPECT_FLOAT_EQ(centre.y, 640.0f);
    // One unit up is 100 pixels towards the top of the screen.
    EXPECT_FLOAT_EQ(view.WorldToScreen({1.0f, -1.0f, 0}).y, 540.0f);
    const Engine::Vector3 back = view.ScreenToWorld({460.0f, 540.0f});
    EXPECT_FLOAT_EQ(back.x, 2.0f);
    EXPECT_FLOAT_EQ(back.y, -1.0f);
}

} // namespace
