// Where the board goes: safe-area offset, scale and bottle places.
#include <gtest/gtest.h>

#include "game/scene/MapLayout.h"

namespace {

struct PlaceCase {
    int count;
    std::vector<std::pair<float, float>> places;
};

class BottlePlaces : public testing::TestWithParam<PlaceCase> {};

TEST_P(BottlePlaces, RowsAreCentredWithTheLargerRowAbove)
{
    const auto& c = GetParam();
    ASSERT_EQ(static_cast<int>(c.places.size()), c.count);
    for (int i = 0; i < c.count; ++i) {
        const auto p = MapLayout::GetBottlePosition(i, c.count);
        EXPECT_NEAR(p.x, c.places[static_cast<std::size_t>(i)].first, 1e-4f) << "bottle " << i << " of " << c.count;
        EXPECT_NEAR(p.y, c.places[static_cast<std::size_t>(i)].second, 1e-4f) << "bottle " << i << " of " << c.count;
        EXPECT_EQ(p.z, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(MapLayout, BottlePlaces, testing::Values(
    PlaceCase{1, {{0, 0}}},
    PlaceCase{3, {{-1.1f, 0}, {0, 0}, {1.1f, 0}}},
    PlaceCase{4, {{-1.65f, 0}, {-0.55f, 0}, {0.55f, 0}, {1.65f, 0}}},
    PlaceCase{5, {{-2.2f, 0}, {-1.1f, 0}, {0, 0}, {1.1f, 0}, {2.2f, 0}}},
    // The extra bottle turns a row of 5 into 3 above and 3 below.
    PlaceCase{6, {{-1.1f, 2.2f}, {0, 2.2f}, {1.1f, 2.2f}, {-1.1f, -2.2f}, {0, -2.2f}, {1.1f, -2.2f}}},
    PlaceCase{7, {{-1.65f, 2.2f}, {-0.55f, 2.2f}, {0.55f, 2.2f}, {1.65f, 2.2f}, {-1.1f, -2.2f}, {0, -2.2f}, {1.1f, -2.2f}}},
    PlaceCase{8, {{-1.65f, 2.2f}, {-0.55f, 2.2f}, {0.55f, 2.2f}, {1.65f, 2.2f},
                  {-1.65f, -2.2f}, {-0.55f, -2.2f}, {0.55f, -2.2f}, {1.65f, -2.2f}}},
    PlaceCase{15, {{-3.85f, 2.2f}, {-2.75f, 2.2f}, {-1.65f, 2.2f}, {-0.55f, 2.2f}, {0.55f, 2.2f}, {1.65f, 2.2f}, {2.75f, 2.2f},
                   {3.85f, 2.2f}, {-3.3f, -2.2f}, {-2.2f, -2.2f}, {-1.1f, -2.2f}, {0, -2.2f}, {1.1f, -2.2f}, {2.2f, -2.2f},
                   {3.3f, -2.2f}}}
));

TEST(MapLayout, TallScreenWithTopInsetMovesTheBoardDown)
{
    // 1080 x 2400, 100 pixels of inset at the top: r = 2.2222, H = 1600, y = 8 x (0 - 100 / 2400).
    const Engine::Rect safe{0, 0, 1080, 2300};
    const auto p = MapLayout::GetMapPosition(1080, 2400, safe);
    EXPECT_NEAR(p.x, 0.0f, 1e-6f);
    EXPECT_NEAR(p.y, -0.3333f, 1e-4f);
    EXPECT_EQ(p.z, 0.0f);
}

TEST(MapLayout, SideInsetsMoveTheBoardSideways)
{
    // 16:9 screen: W = 720; 108 px inset on the left of 1080: x = 7.2 x 0.5 x 0.1.
    const auto p = MapLayout::GetMapPosition(1080, 1920, {108, 0, 972, 1920});
    EXPECT_NEAR(p.x, 0.36f, 1e-5f);
    EXPECT_NEAR(p.y, 0.0f, 1e-6f);
    // A wide screen keeps H = 1280 and widens W.
    const auto wide = MapLayout::GetMapPosition(1200, 1600, {0, 160, 1200, 1440});
    EXPECT_NEAR(wide.y, 12.8f * 0.5f * 0.1f, 1e-5f);
}

struct ScaleCase {
    float width, height;
    int bottles;
    float scale;
};

class MapScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(MapScale, FitsTheWidthOrTheRows)
{
    const auto& c = GetParam();
    EXPECT_NEAR(MapLayout::GetMapScale(c.width, c.height, c.bottles), c.scale, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(MapLayout, MapScale, testing::Values(
    // 16:9: A = 700, B = 820. Three bottles: min(700 / 330, 820 / 440) = 1.8636.
    ScaleCase{1080, 1920, 3, 820.0f / 440.0f},
    // Five bottles: min(700 / 550, 1.8636) = 1.2727.
    ScaleCase{1080, 1920, 5, 700.0f / 550.0f},
    // Six bottles, two rows of three: min(700 / 330, 820 / 880) = 0.9318.
    ScaleCase{1080, 1920, 6, 820.0f / 880.0f},
    // Fifteen bottles: eight columns, min(700 / 880, 0.9318) = 0.7955.
    ScaleCase{1080, 1920, 15, 700.0f / 880.0f},
    // Tall safe area 1080 x 2300: q = 2.1296, B = q / 1.7778 x 1280 - 460 = 1073.3; six bottles: min(2.1212, 1.2197).
    ScaleCase{1080, 2300, 6, (2300.0f / 1080.0f / 1.7777778f * 1280.0f - 460.0f) / 880.0f},
    // Wide safe area 3:4: A = 1.7778 / 1.3333 x 720 - 20 = 940; four bottles: min(940 / 440, 820 / 440).
    ScaleCase{1200, 1600, 4, 820.0f / 440.0f}
));

TEST(MapLayout, DegenerateScreensGiveNeutralValues)
{
    EXPECT_EQ(MapLayout::GetMapScale(0, 0, 4), 1.0f);
    EXPECT_EQ(MapLayout::GetMapScale(1080, 1920, 0), 1.0f);
    const auto p = MapLayout::GetMapPosition(0, 0, {});
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 0.0f);
}

} // namespace
