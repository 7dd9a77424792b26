// The ball colours as the player sees them: a board holding all 13 colours is rendered offscreen
// (background, glass and the ball's own highlight included) and the colour of each ball is read
// back from the picture. Every pair must stay apart in normal vision and under simulated
// protanopia, deuteranopia and tritanopia.
#include "../gamescene/GameSceneFixture.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ColorVision.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using colorvision::Rgb;
using colorvision::Vision;

constexpr int kColorCount = 13;
constexpr int kBottleSkinCount = 10;

struct VisionLimit {
    Vision vision;
    double minDistance;
};
constexpr VisionLimit kLimits[] = {
    {Vision::NORMAL, 15.0},
    {Vision::PROTANOPIA, 12.0},
    {Vision::DEUTERANOPIA, 12.0},
    {Vision::TRITANOPIA, 12.0},
};

// 13 full bottles and an empty one; bottle b holds colours b, b+1, b+2, b+3 (mod 13) from the
// bottom, so every colour sits once at every height and no bottle is complete.
std::vector<std::array<int, 4>> AllColoursBoard()
{
    std::vector<std::array<int, 4>> rows;
    for (int b = 0; b < kColorCount; ++b)
        rows.push_back({b, (b + 1) % kColorCount, (b + 2) % kColorCount, (b + 3) % kColorCount});
    rows.push_back({-1, -1, -1, -1});
    return rows;
}

struct Screenshot {
    std::vector<std::uint32_t> pixels;
    int width = 0;
    int height = 0;
};

// The per-channel median of the pixels within `radius` of (cx, cy), over every disc given.
struct DiscSampler {
    std::array<std::vector<int>, 3> channels;

    void Add(const Screenshot& shot, float cx, float cy, float radius)
    {
        const int x0 = std::max(0, static_cast<int>(cx - radius));
        const int x1 = std::min(shot.width - 1, static_cast<int>(cx + radius) + 1);
        const int y0 = std::max(0, static_cast<int>(cy - radius));
        const int y1 = std::min(shot.height - 1, static_cast<int>(cy + radius) + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - cx;
                const float dy = static_cast<float>(y) + 0.5f - cy;
                if (dx * dx + dy * dy > radius * radius)
                    continue;
                const std::uint32_t p = shot.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.width) +
                                                    static_cast<std::size_t>(x)];
                channels[0].push_back(static_cast<int>((p >> 16) & 0xFF));
                channels[1].push_back(static_cast<int>((p >> 8) & 0xFF));
                channels[2].push_back(static_cast<int>(p & 0xFF));
            }
    }

    bool Empty() const { return channels[0].empty(); }

    Rgb Median()
    {
        Rgb out{};
        for (std::size_t c = 0; c < 3; ++c) {
            auto& v = channels[c];
            std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
            out[c] = v[v.size() / 2] / 255.0;
        }
        return out;
    }
};

std::string Hex(const Rgb& rgb)
{
    static const char* kDigits = "0123456789ABCDEF";
    std::string s = "#";
    for (double v : rgb) {
        const int b = std::clamp(static_cast<int>(v * 255.0 + 0.5), 0, 255);
        s += kDigits[b >> 4];
        s += kDigits[b & 15];
    }
    return s;
}

struct ScreenCase {
    const char* name;
    int width, height;
};

class BallPaletteRender : public GameSceneTest, public testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override { Open(GetParam().width, GetParam().height, std::nullopt); }

    // The colour of every ball colour as drawn: the median over a disc of two thirds of the
    // ball's drawn radius around each of its balls.
    std::map<int, Rgb> MeasureBoard(GameManager& gm, Screenshot& shot)
    {
        m_backend.Render(*m_world);
        EXPECT_TRUE(m_backend.ReadPixels(shot.pixels, shot.width, shot.height));
        std::map<int, DiscSampler> samplers;
        const auto view = Engine::View::Current();
        for (auto* bottle : gm.m_listBottleItem)
            for (auto* ball : bottle->m_arrayBallItems) {
                if (!ball || !ball->GetBallData())
                    continue;
                const auto corners = ball->m_spriteRendererBall->GetWorldCorners();
                if (!corners)
                    continue;
                const auto bl = view.WorldToScreen((*corners)[0]);
                const auto tr = view.WorldToScreen((*corners)[2]);
                // The ball picture is 68 pixels wide with a drawn radius of 33.
                const float radius = (tr.x - bl.x) * 0.5f * (33.0f / 34.0f) * (2.0f / 3.0f);
                samplers[ball->GetBallData()->color].Add(shot, 0.5f * (bl.x + tr.x), 0.5f * (bl.y + tr.y), radius);
            }
        std::map<int, Rgb> colours;
        for (auto& [color, sampler] : samplers)
            if (!sampler.Empty())
                colours[color] = sampler.Median();
        return colours;
    }

    // The all-colours board started as level 40, measured after it settled; the picture is kept
    // as board_palette_NAME.png in the build folder.
    std::map<int, Rgb> MeasureAllColoursBoard(const std::string& name)
    {
        SetBoard(40, AllColoursBoard());
        GameManager& gm = StartLevel(40);
        Seconds(0.5);
        Screenshot shot;
        auto colours = MeasureBoard(gm, shot);
        EXPECT_TRUE(m_backend.SaveScreenshot(std::string(BALLPOUR_BINARY_DIR) + "/board_palette_" + name + ".png"));
        return colours;
    }
};

// Every pair of drawn colours at least its limit apart, in each kind of vision. The closest
// distances are recorded under `label` (and printed, so a change of art shows its margin).
void ExpectEveryPairApart(std::map<int, Rgb>& colours, const std::string& label)
{
    ASSERT_EQ(colours.size(), static_cast<std::size_t>(kColorCount));
    std::ostringstream drawn;
    for (const auto& [color, rgb] : colours)
        drawn << color << "=" << Hex(rgb) << " ";
    testing::Test::RecordProperty(label + "drawn", drawn.str());

    for (const auto& limit : kLimits) {
        double closest = 1e9;
        int first = -1, second = -1;
        for (int a = 0; a < kColorCount; ++a)
            for (int b = a + 1; b < kColorCount; ++b) {
                const double d = colorvision::PerceivedDistance(colours[a], colours[b], limit.vision);
                if (d < closest) {
                    closest = d;
                    first = a;
                    second = b;
                }
            }
        const std::string name = label + std::string(colorvision::VisionName(limit.vision));
        testing::Test::RecordProperty(name, std::to_string(closest));
        std::printf("%s: closest pair %d %d, %.2f apart\n", name.c_str(), first, second, closest);
        EXPECT_GE(closest, limit.minDistance)
            << colorvision::VisionName(limit.vision) << ": colours " << first << " " << Hex(colours[first]) << " and "
            << second << " " << Hex(colours[second]) << " are only " << closest << " apart as drawn";
    }
}

TEST_P(BallPaletteRender, EveryPairStaysApartAsDrawn)
{
    ASSERT_TRUE(m_backendOk);
    auto colours = MeasureAllColoursBoard(GetParam().name);
    ExpectEveryPairApart(colours, "");
}

// The same board in every bottle skin: the glass drawn over the balls keeps their colours apart.
class BallPaletteOnSkin : public BallPaletteRender {};

TEST_P(BallPaletteOnSkin, EveryPairStaysApartAsDrawn)
{
    ASSERT_TRUE(m_backendOk);
    for (int skin = 0; skin < kBottleSkinCount; ++skin) {
        SCOPED_TRACE("bottle skin " + std::to_string(skin));
        Save::UserData::userSave.bottleSkinIndex = skin;
        const std::string name = "skin" + std::to_string(skin);
        auto colours = MeasureAllColoursBoard(name + "_" + GetParam().name);
        ExpectEveryPairApart(colours, name + " ");
    }
}

// The reference screen, a small phone and a tall one.
const auto kScreens = testing::Values(ScreenCase{"720x1280", 720, 1280}, ScreenCase{"450x800", 450, 800},
                                      ScreenCase{"1080x2400", 1080, 2400});
std::string ScreenCaseName(const testing::TestParamInfo<ScreenCase>& info)
{
    return std::string("s") + info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Screens, BallPaletteRender, kScreens, ScreenCaseName);
INSTANTIATE_TEST_SUITE_P(Reference, BallPaletteOnSkin, kScreens, ScreenCaseName);

} // namespace
