// Sprites from PNG and SVG: sizes read from the files, raster sizes from buckets, and pixels
// drawn where and in the colour expected.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

#include "RenderTestSupport.h"
#include "engine/backend/PngFile.h"
#include "engine/backend/RasterSize.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace {

namespace fs = std::filesystem;

TEST(RasterSize, BucketsCoverEverySizeWithFewTextures)
{
    std::set<int> buckets;
    int previous = 0;
    for (int px = 1; px <= 1500; ++px) {
        const int b = Engine::RasterSize::Bucket(static_cast<float>(px));
        EXPECT_GE(b, px);
        EXPECT_GE(b, previous);
        if (px >= Engine::RasterSize::kExactFrom) {
            EXPECT_EQ(b, px);
        } else if (px > 8) {
            EXPECT_LE(static_cast<float>(b), static_cast<float>(px) * 1.19f + 1.0f) << px;
        }
        previous = b;
        if (px < Engine::RasterSize::kExactFrom)
            buckets.insert(b);
    }
    EXPECT_LE(buckets.size(), 25u);
    EXPECT_EQ(Engine::RasterSize::Bucket(64.0f), 64);
    EXPECT_EQ(Engine::RasterSize::Bucket(64.4f), 76);
}

TEST(SpriteRaster, PngAndSvgSpritesDrawInTheirColours)
{
    const fs::path dir = fs::temp_directory_path() / ("ballpour_sprites_" + std::to_string(::getpid()));
    fs::create_directories(dir / "sprites" / "test");
    Engine::PngFile::Picture red;
    red.width = 20;
    red.height = 10;
    red.pixels.assign(200, 0xFFFF0000u);
    ASSERT_TRUE(Engine::PngFile::Save(red, (dir / "sprites" / "test" / "red.png").string()));

    RenderTest::Headless h;
    ASSERT_TRUE(h.ok);
    Engine::Resources::SetRoots({dir, RenderTest::AssetsDir()});
    auto sprite = Engine::Sprites::Get("test/red");
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(sprite->vector);
    EXPECT_EQ(sprite->size, (Engine::Vector2{20, 10}));

    Engine::SceneObject::Create("Camera")->AddComponent<Engine::Camera>()->m_orthographicSize = 6.4f;
    // 20 × 10 pixels at scale 5: 100 × 50 screen pixels at the centre, tinted half green.
    auto* png = Engine::SceneObject::Create("Png");
    png->GetTransform().SetLocalScale({5, 5, 1});
    auto* pr = png->AddComponent<Engine::SpriteRenderer>();
    pr->SetSprite("test/red");
    pr->m_color = Engine::Color(1, 1, 1, 1);
    // The gallery ball (SVG), one unit to the right, blue tint.
    auto* svg = Engine::SceneObject::Create("Svg");
    svg->GetTransform().SetPosition({2.0f, 0, 0});
    auto* sr = svg->AddComponent<Engine::SpriteRenderer>();
    sr->SetSprite("gallery/ball");
    sr->m_color = Engine::Color::FromHex(0x0000FF);
    h.Frames(1);
    h.backend.Render(*h.world);
    std::vector<std::uint32_t> px;
    int w = 0, hgt = 0;
    ASSERT_TRUE(h.backend.ReadPixels(px, w, hgt));
    auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y * w + x)] & 0xFFFFFF; };
    EXPECT_EQ(at(360, 640), 0xFF0000u);
    EXPECT_EQ(at(312, 617), 0xFF0000u);
    EXPECT_NE(at(305, 640), 0xFF0000u); // beyond its 100 pixels
    EXPECT_NE(at(360, 670), 0xFF0000u); // beyond its 50 pixels
    const std::uint32_t ball = at(560, 640);
    EXPECT_EQ(ball & 0xFFFF00, 0u) << std::hex << ball; // only blue survives the tint
    EXPECT_GT(ball & 0xFF, 100u);
    fs::remove_all(dir);
}

TEST(SpriteRaster, SidecarPivotPlacesWorldSprites)
{
    const fs::path dir = fs::temp_directory_path() / ("ballpour_pivot_" + std::to_string(::getpid()));
    fs::create_directories(dir / "sprites" / "test");
    fs::copy_file(RenderTest::AssetsDir() + "/sprites/gallery/box.svg", dir / "sprites" / "test" / "hand.svg");
    std::ofstream(dir / "sprites" / "test" / "hand.json") << R"({"pivot": [0.25, 1.0]})";
    Engine::Resources::SetRoots({dir});
    Engine::Sprites::ClearCache();
    Engine::World world;
    auto* o = Engine::SceneObject::Create("Hand");
    auto* sr = o->AddComponent<Engine::SpriteRenderer>();
    sr->SetSprite("test/hand");
    ASSERT_TRUE(sr->GetSprite());
    EXPECT_EQ(sr->GetSprite()->pivot, (Engine::Vector2{0.25f, 1.0f}));
    // 56 × 56 pixels is 0.56 units: the pivot (a quarter across, at the top) sits at the origin.
    const auto corners = *sr->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, -0.14f, 1e-4f);
    EXPECT_NEAR(corners[0].y, -0.56f, 1e-4f);
    EXPECT_NEAR(corners[2].x, 0.42f, 1e-4f);
    EXPECT_NEAR(corners[2].y, 0.0f, 1e-4f);
    // Scaling keeps the pivot in place.
    o->GetTransform().SetLocalScale({2, 2, 1});
    EXPECT_NEAR((*sr->GetWorldCorners())[2].y, 0.0f, 1e-4f);
    Engine::Sprites::ClearCache();
    fs::remove_all(dir);
}

// A translucent picture held still at a size other than its texture's (here a bottle a little
// taller than its width allows) is drawn from a copy scaled once after the first frames: every
// pixel stays within blending's rounding of the renderer's scaled draw (a copy scaled another
// way would move the bottle's edges, which differ from the background by far more).
TEST(SpriteRaster, StillScaledSpriteKeepsItsPicture)
{
    RenderTest::Headless h;
    ASSERT_TRUE(h.ok);
    Engine::Sprites::ClearCache();
    auto* cam = Engine::SceneObject::Create("Camera")->AddComponent<Engine::Camera>();
    cam->m_orthographicSize = 6.4f;
    cam->m_backgroundColor = Engine::Color::FromHex(0x3B6E8F);
    for (int i = 0; i < 3; ++i) {
        auto* o = Engine::SceneObject::Create("Bottle" + std::to_string(i));
        o->GetTransform().SetPosition({-2.0f + 2.0f * static_cast<float>(i), 0.3f * static_cast<float>(i), 0});
        o->GetTransform().SetLocalScale({1.193f + 0.11f * static_cast<float>(i), 1.193f, 1});
        o->AddComponent<Engine::SpriteRenderer>()->SetSprite("bottle/bottle1");
    }
    std::vector<std::uint32_t> first, later;
    int w = 0, hgt = 0;
    h.Frames(1);
    h.backend.Render(*h.world);
    ASSERT_TRUE(h.backend.ReadPixels(first, w, hgt));
    for (int f = 0; f < 3; ++f) {
        h.Frames(1);
        h.backend.Render(*h.world);
    }
    ASSERT_TRUE(h.backend.ReadPixels(later, w, hgt));
    ASSERT_EQ(first.size(), later.size());
    const std::uint32_t background = 0x3B6E8Fu;
    int covered = 0, worst = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        const std::uint32_t a = first[i] & 0xFFFFFF, b = later[i] & 0xFFFFFF;
        covered += a != background ? 1 : 0;
        for (int shift = 0; shift < 24; shift += 8)
            worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    }
    EXPECT_GT(covered, 3 * 30000);
    EXPECT_LE(worst, 2);
}

} // namespace
