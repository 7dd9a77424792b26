// The texture cache holds what the screen shows now: texts drawn once (a level number, a timer's
// seconds) are let go a few seconds after they leave the screen, however many came before, so a
// long session does not pile them up.
#include <gtest/gtest.h>

#include <string>

#include "RenderTestSupport.h"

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

} // namespace
