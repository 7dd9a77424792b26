// The bottle skins as the player sees them on a crowded board: each one drawn at play size over
// the game's background, and every two of them told apart by the share of their pixels whose
// colour differs plainly (more than 10 CIEDE2000).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../render/RenderTestSupport.h"
#include "ColorVision.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/SpriteManager.h"

namespace {

constexpr int kSkinCount = 10;
// A bottle on a 14-bottle board of the 720 × 1280 screen is drawn at about this scale.
constexpr float kPlayScale = 0.55f;
constexpr double kPlainDifference = 10.0;
constexpr double kMinDistinctShare = 0.12;

using colorvision::Rgb;

struct Picture {
    std::vector<Rgb> pixels;
};

// Every skin drawn in a row on the pale background, each read back from its own cell.
std::vector<Picture> DrawSkins(RenderTest::Headless& h)
{
    auto* camera = Engine::SceneObject::Create("Camera")->AddComponent<Engine::Camera>();
    camera->m_orthographicSize = 6.4f;
    camera->m_backgroundColor = Engine::Color::FromHex(0xDCE8F4);
    const float step = 0.7f;
    auto centreOf = [&](int skin) { return Engine::Vector3{-3.15f + step * static_cast<float>(skin), 0.0f, 0.0f}; };
    for (int skin = 0; skin < kSkinCount; ++skin) {
        auto* object = Engine::SceneObject::Create("Skin" + std::to_string(skin));
        object->GetTransform().SetPosition(centreOf(skin));
        object->GetTransform().SetLocalScale({kPlayScale, kPlayScale, 1.0f});
        object->AddComponent<Engine::SpriteRenderer>()->SetSprite(SpriteManager::GetBottle(skin));
    }
    h.Frames(1);
    h.backend.Render(*h.world);
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    EXPECT_TRUE(h.backend.ReadPixels(pixels, width, height));
    const auto view = Engine::View::Current();
    const auto left = view.WorldToScreen({-0.5f * kPlayScale, -1.68f * kPlayScale, 0.0f});
    const auto right = view.WorldToScreen({0.5f * kPlayScale, 1.68f * kPlayScale, 0.0f});
    const int halfW = static_cast<int>(std::abs(right.x - left.x) / 2) + 1;
    const int halfH = static_cast<int>(std::abs(right.y - left.y) / 2) + 1;
    std::vector<Picture> pictures;
    for (int skin = 0; skin < kSkinCount; ++skin) {
        const auto centre = view.WorldToScreen(centreOf(skin));
        Picture picture;
        for (int y = -halfH; y < halfH; ++y)
            for (int x = -halfW; x < halfW; ++x) {
                const int px = std::clamp(static_cast<int>(centre.x) + x, 0, width - 1);
                const int py = std::clamp(static_cast<int>(centre.y) + y, 0, height - 1);
                const std::uint32_t p = pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px)];
                picture.pixels.push_back({((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0});
            }
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

// The share of the pixels whose colours are plainly different.
double DistinctShare(const Picture& a, const Picture& b)
{
    int differ = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        differ += colorvision::PerceivedDistance(a.pixels[i], b.pixels[i], colorvision::Vision::NORMAL) > kPlainDifference ? 1 : 0;
    return a.pixels.empty() ? 0.0 : static_cast<double>(differ) / static_cast<double>(a.pixels.size());
}

TEST(BottleSkin, EverySkinLooksDifferentAtPlaySize)
{
    RenderTest::Headless h;
    ASSERT_TRUE(h.ok);
    for (int skin = 0; skin < kSkinCount; ++skin)
        ASSERT_NE(SpriteManager::GetBottle(skin), nullptr) << "skin " << skin;
    const auto pictures = DrawSkins(h);
    h.backend.SaveScreenshot(RenderTest::OutputDir() + "/bottle_skins_play_size.png");
    double closest = 1.0;
    std::string closestPair;
    for (int a = 0; a < kSkinCount; ++a) {
        // A skin drawn against itself does not differ.
        EXPECT_EQ(DistinctShare(pictures[static_cast<std::size_t>(a)], pictures[static_cast<std::size_t>(a)]), 0.0);
        for (int b = a + 1; b < kSkinCount; ++b) {
            const double share = DistinctShare(pictures[static_cast<std::size_t>(a)], pictures[static_cast<std::size_t>(b)]);
            if (share < closest) {
                closest = share;
                closestPair = std::to_string(a) + " " + std::to_string(b);
            }
            EXPECT_GE(share, kMinDistinctShare) << "skins " << a << " and " << b;
        }
    }
    RecordProperty("closest", std::to_string(closest) + " (skins " + closestPair + ")");
    std::printf("closest pair of skins: %s, %.3f of the pixels plainly differ\n", closestPair.c_str(), closest);
}

} // namespace
