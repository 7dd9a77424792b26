// The texture cache holds what the screen shows now: texts drawn once (a level number, a timer's
// seconds) are let go a few seconds after they leave the screen, however many came before, so a
// long session does not pile them up; the pixels held stay within a budget however many big
// pictures pass by; and a big picture whose size animates shares a few rasters.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "RenderTestSupport.h"
#include "engine/backend/TextureCache.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace {

TEST(TextureCacheBound, TextsNoLongerShownAreLetGo)
{
    RenderTest::Headless h;
    ASSERT_TRUE(h.ok);
    Engine::Text* text = RenderTest::AddCanvasText("Level", {600, 100});
    auto frame = [&] {
        h.Frames(1);
        h.backend.Render(*h.world);
    };
    frame();
    const std::size_t resting = h.backend.GetTextureCount();

    // Two hundred levels' numbers, each on screen for a moment.
    std::size_t most = 0;
    for (int level = 1; level <= 200; ++level) {
        text->m_text = "Level " + std::to_string(level);
        frame();
        frame();
        most = std::max(most, h.backend.GetTextureCount());
    }
    EXPECT_GT(most, resting + 50) << "each number was a texture of its own while it was drawn";
    // Back to one text: once the others have been unused for longer than the cache keeps them
    // (five seconds of frames at 60 a second) they are gone.
    text->m_text = "Level";
    for (int i = 0; i < 6 * 60; ++i)
        frame();
    EXPECT_LE(h.backend.GetTextureCount(), resting + 2);
}

// The twelve character pictures at about 900 pixels, each on screen for three frames: together
// about 40 MB of pixels, far over the budget, but what is no longer drawn is let go.
TEST(TextureCacheBound, BigPicturesNoLongerShownStayWithinTheBudget)
{
    RenderTest::Headless h;
    ASSERT_TRUE(h.ok);
    Engine::Sprites::ClearCache();
    Engine::SceneObject::Create("Camera")->AddComponent<Engine::Camera>()->m_orthographicSize = 6.4f;
    auto* o = Engine::SceneObject::Create("Character");
    o->GetTransform().SetLocalScale({6.0f, 6.0f, 1});
    auto* renderer = o->AddComponent<Engine::SpriteRenderer>();
    std::size_t most = 0, biggestShown = 0;
    for (int i = 1; i <= 12; ++i) {
        renderer->SetSprite(std::string("iq_character/") + (i < 10 ? "0" : "") + std::to_string(i));
        for (int f = 0; f < 3; ++f) {
            const std::size_t before = h.backend.GetTextureBytes();
            h.Frames(1);
            h.backend.Render(*h.world);
            biggestShown = std::max(biggestShown, h.backend.GetTextureBytes() - std::min(before, h.backend.GetTextureBytes()));
            most = std::max(most, h.backend.GetTextureBytes());
        }
    }
    EXPECT_GT(biggestShown, std::size_t(2) << 20) << "each picture is a few megabytes";
    // Over the budget by at most what the last two frames drew.
    EXPECT_LE(most, Engine::TextureCache::kByteBudget + 2 * biggestShown);
    h.Frames(1);
    h.backend.Render(*h.world);
    EXPECT_LE(h.backend.GetTextureBytes(), Engine::TextureCache::kByteBudget + 2 * biggestShown);
}

// A big picture shrinking from 780 to 525 pixels over forty frames (a reveal) draws from a few
// shared rasters, not one per frame; once it holds still it is drawn from its exact raster again,
// the same pixels as when it is shown at that size from the start.
TEST(TextureCacheBound, AnimatedBigPictureSharesRasters)
{
    constexpr float kFrom = 5.2f, kTo = 3.5f;
    std::vector<std::uint32_t> animated, direct;
    std::size_t grown = 0;
    for (const bool animate : {true, false}) {
        RenderTest::Headless h;
        ASSERT_TRUE(h.ok);
        Engine::Sprites::ClearCache();
        Engine::SceneObject::Create("Camera")->AddComponent<Engine::Camera>()->m_orthographicSize = 6.4f;
        auto* o = Engine::SceneObject::Create("Character");
        o->AddComponent<Engine::SpriteRenderer>()->SetSprite("iq_character/01");
        auto frame = [&](float scale) {
            o->GetTransform().SetLocalScale({scale, scale, 1});
            h.Frames(1);
            h.backend.Render(*h.world);
        };
        frame(animate ? kFrom : kTo);
        const std::size_t resting = h.backend.GetTextureCount();
        for (int f = 1; animate && f <= 40; ++f) {
            frame(kFrom + (kTo - kFrom) * static_cast<float>(f) / 40.0f);
            grown = std::max(grown, h.backend.GetTextureCount() - resting);
        }
        for (int f = 0; f < 10; ++f)
            frame(kTo);
        int w = 0, hgt = 0;
        ASSERT_TRUE(h.backend.ReadPixels(animate ? animated : direct, w, hgt));
    }
    EXPECT_LE(grown, 5u);
    ASSERT_EQ(animated.size(), direct.size());
    EXPECT_TRUE(animated == direct);
}

} // namespace
