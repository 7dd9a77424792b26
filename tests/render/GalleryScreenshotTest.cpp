// The gallery rendered offscreen matches the golden picture within a small tolerance.
// Regenerate the golden picture after an intended change of the look:
//   BALLPOUR_UPDATE_GOLDEN=1 ./build/test_render --gtest_filter='GalleryScreenshot.*'
#include <gtest/gtest.h>

#include <cstdlib>

#include "RenderTestSupport.h"
#include "app/Gallery.h"
#include "engine/backend/PngFile.h"

namespace {

// The golden picture shows the gallery after exactly this many frames, so changing the number
// calls for a new golden picture.
constexpr int kFrames = 45;
constexpr int kChannelTolerance = 24;
// A share of all pixels, cut down to a whole number: a 720 × 1280 picture would allow 1843
// differing pixels.
constexpr double kMaxDifferingFraction = 0.002;

TEST(GalleryScreenshot, MatchesGoldenPicture)
{
    RenderTest::Headless h;
    ASSERT_TRUE(h.ok);
    App::BuildGallery();
    h.Frames(kFrames);
    h.backend.Render(*h.world);
    const std::string shot = RenderTest::OutputDir() + "/gallery.png";
    ASSERT_TRUE(h.backend.SaveScreenshot(shot));
    const std::string golden = RenderTest::FixturesDir() + "/gallery_golden.png";
    // Setting the variable to any value, even an empty one, rewrites the golden picture and skips
    // the comparison. The ordinary screenshot has been saved by then in either case.
    if (std::getenv("BALLPOUR_UPDATE_GOLDEN")) {
        ASSERT_TRUE(h.backend.SaveScreenshot(golden));
        GTEST_SKIP() << "golden picture written to " << golden;
    }
    auto a = Engine::PngFile::Load(shot);
    auto b = Engine::PngFile::Load(golden);
    ASSERT_TRUE(a && b) << "missing " << golden;
    const auto d = Engine::PngFile::Compare(*a, *b, kChannelTolerance);
    ASSERT_TRUE(d.sameSize);
    EXPECT_LE(d.differingPixels, static_cast<int>(kMaxDifferingFraction * a->width * a->height))
        << "see " << shot << " (largest channel difference " << d.maxChannelDifference << ")";
}

TEST(GalleryScreenshot, RendersIdenticallyTwice)
{
    std::vector<std::uint32_t> first, second;
    // Each pass builds its own backend and world, destroyed before the next pass starts, so the
    // second picture can't lean on the first world's state.
    for (auto* out : {&first, &second}) {
        RenderTest::Headless h;
        ASSERT_TRUE(h.ok);
        App::BuildGallery();
        h.Frames(kFrames);
        h.backend.Render(*h.world);
        int w = 0, hgt = 0;
        ASSERT_TRUE(h.backend.ReadPixels(*out, w, hgt));
    }
    // Exact equality, with no tolerance. EXPECT_TRUE keeps a failure from printing pixel values.
    EXPECT_TRUE(first == second);
}

} // namespace
