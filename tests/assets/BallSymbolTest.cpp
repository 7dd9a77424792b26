// The symbols drawn on the balls: every colour has its own picture, told apart from every other
// by its silhouette, at the size a ball has on a phone's crowded board as much as at full size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "../render/RenderTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/SpriteManager.h"

namespace {

constexpr int kColorCount = 13;

// One picture as the set of its bright pixels, in a square cell around where it was drawn.
struct Mask {
    int size = 0;
    std::vector<bool> on;

    int Count() const { return static_cast<int>(std::count(on.begin(), on.end(), true)); }
};

// The picture stretched over its own bounding box onto a fixed grid, so that two drawings of one
// shape at different sizes or places come out alike.
Mask Normalise(const Mask& mask, int grid = 24)
{
    int x0 = mask.size, y0 = mask.size, x1 = -1, y1 = -1;
    for (int y = 0; y < mask.size; ++y)
        for (int x = 0; x < mask.size; ++x)
            if (mask.on[static_cast<std::size_t>(y * mask.size + x)]) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    Mask out{grid, std::vector<bool>(static_cast<std::size_t>(grid * grid), false)};
    if (x1 < 0)
        return out;
    for (int gy = 0; gy < grid; ++gy)
        for (int gx = 0; gx < grid; ++gx) {
            const int x = x0 + (2 * gx + 1) * (x1 - x0 + 1) / (2 * grid);
            const int y = y0 + (2 * gy + 1) * (y1 - y0 + 1) / (2 * grid);
            out.on[static_cast<std::size_t>(gy * grid + gx)] = mask.on[static_cast<std::size_t>(y * mask.size + x)];
        }
    return out;
}

// Share of the pixels of either picture that only one of them has (0: the same picture).
double Difference(const Mask& a, const Mask& b)
{
    int both = 0, either = 0;
    for (std::size_t i = 0; i < a.on.size(); ++i) {
        both += a.on[i] && b.on[i] ? 1 : 0;
        either += a.on[i] || b.on[i] ? 1 : 0;
    }
    return either == 0 ? 0.0 : 1.0 - static_cast<double>(both) / either;
}

struct SizeCase {
    const char* name;
    float scale;          // of the 68-pixel picture on the 720 × 1280 screen
    double minDifference; // between any two symbols
};

class BallSymbolSize : public testing::TestWithParam<SizeCase> {};

// The symbols of all colours drawn white on a dark ground, each read back as a mask.
std::vector<Mask> DrawSymbols(RenderTest::Headless& h, float scale)
{
    auto* camera = Engine::SceneObject::Create("Camera")->AddComponent<Engine::Camera>();
    camera->m_orthographicSize = 6.4f;
    camera->m_backgroundColor = Engine::Color::FromHex(0x202838);
    const float step = 1.0f;
    for (int color = 0; color < kColorCount; ++color) {
        auto* object = Engine::SceneObject::Create("Symbol" + std::to_string(color));
        object->GetTransform().SetPosition({-3.0f + step * static_cast<float>(color % 7), 3.0f - step * static_cast<float>(color / 7), 0.0f});
        object->GetTransform().SetLocalScale({scale, scale, 1.0f});
        object->AddComponent<Engine::SpriteRenderer>()->SetSprite(SpriteManager::GetBallSymbol(color));
    }
    h.Frames(1);
    h.backend.Render(*h.world);
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    EXPECT_TRUE(h.backend.ReadPixels(pixels, width, height));
    const auto view = Engine::View::Current();
    const int half = static_cast<int>(34.0f * scale) + 2;
    std::vector<Mask> masks;
    for (int color = 0; color < kColorCount; ++color) {
        const auto centre = view.WorldToScreen({-3.0f + step * static_cast<float>(color % 7), 3.0f - step * static_cast<float>(color / 7), 0.0f});
        Mask mask;
        mask.size = 2 * half;
        for (int y = -half; y < half; ++y)
            for (int x = -half; x < half; ++x) {
                const int px = static_cast<int>(centre.x) + x, py = static_cast<int>(centre.y) + y;
                bool bright = false;
                if (px >= 0 && py >= 0 && px < width && py < height) {
                    const std::uint32_t p = pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px)];
                    bright = ((p >> 16) & 0xFF) > 150 && ((p >> 8) & 0xFF) > 150 && (p & 0xFF) > 150;
                }
                mask.on.push_back(bright);
            }
        masks.push_back(std::move(mask));
    }
    return masks;
}

TEST(BallSymbol, EveryColourHasItsOwnSymbolFile)
{
    Engine::Resources::SetRoots({RenderTest::AssetsDir()});
    std::vector<std::string> names;
    for (int color = 0; color < kColorCount; ++color) {
        names.push_back(SpriteManager::GetBallSymbolName(color));
        EXPECT_NE(SpriteManager::GetBallSymbol(color), nullptr) << names.back();
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

TEST_P(BallSymbolSize, NoTwoSymbolsLookAlike)
{
    const auto& c = GetParam();
    RenderTest::Headless h;
    ASSERT_TRUE(h.ok);
    const auto masks = DrawSymbols(h, c.scale);
    ASSERT_EQ(masks.size(), static_cast<std::size_t>(kColorCount));
    h.backend.SaveScreenshot(RenderTest::OutputDir() + "/ball_symbols_" + c.name + ".png");
    // Each symbol covers a fair part of its ball without filling it.
    const double cell = static_cast<double>(masks[0].size) * masks[0].size;
    for (int color = 0; color < kColorCount; ++color) {
        EXPECT_GT(masks[static_cast<std::size_t>(color)].Count() / cell, 0.04) << "symbol of colour " << color;
        EXPECT_LT(masks[static_cast<std::size_t>(color)].Count() / cell, 0.35) << "symbol of colour " << color;
    }
    std::vector<Mask> shapes;
    for (const auto& mask : masks)
        shapes.push_back(Normalise(mask));
    double closest = 1.0;
    std::string closestPair;
    for (int a = 0; a < kColorCount; ++a)
        for (int b = a + 1; b < kColorCount; ++b) {
            const double d = Difference(shapes[static_cast<std::size_t>(a)], shapes[static_cast<std::size_t>(b)]);
            if (d < closest) {
                closest = d;
                closestPair = std::to_string(a) + " " + std::to_string(b);
            }
            EXPECT_GE(d, c.minDifference) << "symbols of colours " << a << " and " << b << " at " << c.name;
        }
    RecordProperty(std::string("closest_") + c.name, std::to_string(closest) + " (colours " + closestPair + ")");
}

// Full size, and the ball of a 14-bottle board on a 450-pixel-wide phone (about 26 pixels).
INSTANTIATE_TEST_SUITE_P(Sizes, BallSymbolSize, testing::Values(SizeCase{"full", 1.0f, 0.2}, SizeCase{"small", 0.38f, 0.2}),
                         [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST(BallSymbol, DifferenceTellsPicturesApart)
{
    Mask a{2, {true, true, false, false}};
    Mask b{2, {true, true, false, false}};
    Mask c{2, {false, false, true, true}};
    Mask d{2, {true, false, false, false}};
    EXPECT_DOUBLE_EQ(Difference(a, b), 0.0);
    EXPECT_DOUBLE_EQ(Difference(a, c), 1.0);
    EXPECT_DOUBLE_EQ(Difference(a, d), 0.5);
    // A square drawn small in one corner and large over the whole cell is the same shape.
    Mask small{8, std::vector<bool>(64, false)};
    Mask large{8, std::vector<bool>(64, false)};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            small.on[static_cast<std::size_t>(y * 8 + x)] = x < 3 && y < 3;
            large.on[static_cast<std::size_t>(y * 8 + x)] = x >= 1 && y >= 1 && x < 7 && y < 7;
        }
    EXPECT_DOUBLE_EQ(Difference(Normalise(small), Normalise(large)), 0.0);
}

} // namespace
