// Screenshots are written from the screen's rows as they lie: the file holds exactly the pixels
// the screen shows, opaque, whatever the rows' padding or the unused top byte of each pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

#include "RenderTestSupport.h"
#include "engine/backend/PngFile.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace {

namespace fs = std::filesystem;

// Checks PNG writing at two levels: SaveOpaque on rows made by hand, and a whole screenshot
// against the pixels read back from the same rendered frame. Files go to paths from TempFile,
// which carry the process id so that test processes running side by side don't overwrite each
// other's. A file that was written is loaded and removed before its content is checked, so a
// failed comparison leaves nothing behind.
fs::path TempFile(const std::string& name)
{
    return fs::temp_directory_path() / ("ballpour_shot_" + std::to_string(::getpid()) + "_" + name);
}

TEST(ScreenshotFile, RowsWithPaddingAndAnyTopByteComeBackOpaque)
{
    // 7 × 5 pixels in rows of 9, the padding and the top bytes filled with noise.
    constexpr int kWidth = 7, kHeight = 5, kStride = 9;
    std::vector<std::uint32_t> rows(kStride * kHeight);
    // A writer that ignored the pitch would start the second row at rows[7], which is padding,
    // instead of rows[9], and the comparison would show it.
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<std::uint32_t>(i * 2654435761u);
    const fs::path path = TempFile("rows.png");
    ASSERT_TRUE(Engine::PngFile::SaveOpaque(rows.data(), kWidth, kHeight, kStride * 4, path.string()));
    const auto loaded = Engine::PngFile::Load(path.string());
    fs::remove(path);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->width, kWidth);
    ASSERT_EQ(loaded->height, kHeight);
    // The loaded picture is packed while the source has gaps: pixel (2, 1) is index 9 in the file
    // and 11 in rows.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            EXPECT_EQ(loaded->pixels[y * kWidth + x], rows[y * kStride + x] | 0xFF000000u) << x << "," << y;
}

TEST(ScreenshotFile, RefusesWhatCannotBeWritten)
{
    std::vector<std::uint32_t> rows(4, 0);
    const fs::path missing = TempFile("no_such_folder") / "shot.png";
    EXPECT_FALSE(Engine::PngFile::SaveOpaque(rows.data(), 2, 2, 8, missing.string()));
    EXPECT_FALSE(fs::exists(missing));
    // Two pixels take 8 bytes, so a pitch of 4 cannot hold a row; the folder exists here, which
    // leaves the pitch as the only reason to refuse.
    EXPECT_FALSE(Engine::PngFile::SaveOpaque(rows.data(), 2, 2, 4, TempFile("short_pitch.png").string()));
    EXPECT_FALSE(Engine::PngFile::SaveOpaque(nullptr, 2, 2, 8, TempFile("null.png").string()));
}

TEST(ScreenshotFile, TheFileIsWhatTheScreenShows)
{
    RenderTest::Headless h(360, 640);
    ASSERT_TRUE(h.ok);
    Engine::SceneObject::Create("Camera")->AddComponent<Engine::Camera>()->m_orthographicSize = 3.2f;
    auto* ball = Engine::SceneObject::Create("Ball");
    ball->GetTransform().SetLocalScale({2, 2, 1});
    auto* renderer = ball->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite("gallery/ball");
    renderer->m_color = Engine::Color(1.0f, 0.5f, 0.25f, 0.75f);
    h.Frames(1);
    h.backend.Render(*h.world);
    std::vector<std::uint32_t> screen;
    int w = 0, hgt = 0;
    ASSERT_TRUE(h.backend.ReadPixels(screen, w, hgt));
    const fs::path path = TempFile("screen.png");
    // Nothing steps or renders between ReadPixels and this call, so both see the same frame.
    ASSERT_TRUE(h.backend.SaveScreenshot(path.string()));
    const auto loaded = Engine::PngFile::Load(path.string());
    fs::remove(path);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->width, w);
    ASSERT_EQ(loaded->height, hgt);
    int differing = 0;
    // The top byte is compared too, so ReadPixels has to return opaque pixels as well.
    for (std::size_t i = 0; i < screen.size(); ++i)
        differing += loaded->pixels[i] != screen[i];
    EXPECT_EQ(differing, 0);
    // Not an empty screen: the ball is in it.
    EXPECT_NE(std::count(screen.begin(), screen.end(), screen.front()), static_cast<long>(screen.size()));
}

} // namespace
