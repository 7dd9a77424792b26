// The game's own sounds: one recipe per effect type and one for the music, each rendering within
// its expected length, below clipping, and unlike the others; the music loops without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "Analysis.h"
#include "OggVorbis.h"
#include "Recipe.h"
#include "Renderer.h"
#include "SoundgenTestUtil.h"
#include "Wav.h"

namespace soundgen {
namespace {

const std::filesystem::path kRecipes = std::filesystem::path(BALLPOUR_SOURCE_DIR) / "assets" / "sounds";
const std::filesystem::path kGenerated = std::filesystem::path(BALLPOUR_BINARY_DIR) / "generated" / "Sounds";

constexpr double kCeilingDb = -1.0;

// Each effect type with the length it may have: clicks and ticks repeat fast and must be short,
// the result fanfares may ring on.
struct EffectBounds {
    const char* name;
    double minSeconds;
    double maxSeconds;
};
constexpr EffectBounds kEffects[] = {
    {"ball_down", 0.05, 0.8},
    {"ball_down_double", 0.05, 0.8},
    {"ball_up", 0.04, 0.4},
    {"bottle_appearance", 0.2, 1.5},
    {"button", 0.02, 0.15},
    {"complete_bottle", 0.3, 2.0},
    {"count_IQ", 0.02, 0.1},
    {"exclamation", 0.3, 1.5},
    {"gem", 0.1, 0.8},
    {"gem_appeared", 0.3, 1.5},
    {"question_ball", 0.15, 1.0},
    {"result_nextBtn_appearance", 0.15, 1.0},
    {"result_ui_open", 0.3, 1.5},
    {"result_under_animal", 0.4, 2.0},
    {"result_up_human", 0.4, 2.5},
    {"locked", 0.08, 0.4},
};
constexpr const char* kMusic = "bgm";

struct RenderedSound {
    Recipe recipe;
    WavData wav;
    SoundStats stats;
    std::vector<double> samples; // as rendered, before 16-bit rounding
};

// Rendering once per test program keeps the suite quick.
const RenderedSound& Sound(const std::string& name)
{
    static std::map<std::string, RenderedSound> cache;
    auto found = cache.find(name);
    if (found == cache.end()) {
        RenderedSound sound{LoadRecipe(kRecipes / (name + ".json")), {}, {}, {}};
        const Rendered rendered = Render(sound.recipe);
        sound.wav = WavData{rendered.sampleRate, 1, 16, ToPcm16(rendered.samples)};
        sound.samples = rendered.samples;
        sound.stats = Analyze(sound.wav);
        found = cache.emplace(name, std::move(sound)).first;
    }
    return found->second;
}

TEST(GameSounds, EveryRecipeIsASoundOfTheGame)
{
    std::vector<std::string> expected = {kMusic};
    for (const EffectBounds& e : kEffects)
        expected.push_back(e.name);
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(kRecipes))
        if (entry.path().extension() == ".json")
            found.push_back(entry.path().stem().string());
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
}

TEST(GameSounds, EffectsFitTheirMomentAndNeverClip)
{
    for (const EffectBounds& e : kEffects) {
        SCOPED_TRACE(e.name);
        const RenderedSound& s = Sound(e.name);
        EXPECT_FALSE(s.recipe.loop);
        EXPECT_EQ(s.wav.sampleRate, 44100);
        EXPECT_GE(s.stats.seconds, e.minSeconds);
        EXPECT_LE(s.stats.seconds, e.maxSeconds);
        EXPECT_LE(s.stats.peakDb, kCeilingDb);
        EXPECT_GT(s.stats.peakDb, -20.0); // audible next to the others
        // No click at either end.
        EXPECT_LT(std::abs(s.wav.samples.front()), 330);
        EXPECT_EQ(s.wav.samples.back(), 0);
    }
}

TEST(GameSounds, EffectsAreDistinct)
{
    // Two effects count as the same sound when their spectra have the same shape, their strongest
    // pitch is the same and they last about as long.
    for (std::size_t i = 0; i < std::size(kEffects); ++i) {
        for (std::size_t j = i + 1; j < std::size(kEffects); ++j) {
            const SoundStats& a = Sound(kEffects[i].name).stats;
            const SoundStats& b = Sound(kEffects[j].name).stats;
            const bool sameShape = BandSimilarity(a, b) > 0.98;
            const bool samePitch = std::abs(std::log2(a.dominantHz / b.dominantHz)) < 1.0 / 12.0;
            const bool sameLength = std::abs(std::log(a.seconds / b.seconds)) < std::log(1.25);
            EXPECT_FALSE(sameShape && samePitch && sameLength) << kEffects[i].name << " and " << kEffects[j].name;
        }
    }
}

TEST(GameSounds, MusicIsAMinuteLongCalmLoop)
{
    const RenderedSound& s = Sound(kMusic);
    EXPECT_TRUE(s.recipe.loop);
    EXPECT_EQ(s.wav.sampleRate, 22050);
    EXPECT_GE(s.stats.seconds, 60.0);
    EXPECT_LE(s.stats.peakDb, kCeilingDb);
    EXPECT_LT(s.wav.samples.size() * 2, 4u << 20); // under 4 MiB as a file
    // Never drops out: every two-second stretch carries sound, and none is much louder than the rest.
    const std::size_t window = static_cast<std::size_t>(2 * s.wav.sampleRate);
    double quietest = 1e9, loudest = -1e9;
    for (std::size_t from = 0; from + window <= s.wav.samples.size(); from += window) {
        double sum = 0.0;
        for (std::size_t i = from; i < from + window; ++i)
            sum += double(s.wav.samples[i]) * s.wav.samples[i];
        const double db = 10.0 * std::log10(sum / window / (32767.0 * 32767.0));
        quietest = std::min(quietest, db);
        loudest = std::max(loudest, db);
    }
    EXPECT_GT(quietest, -30.0);
    EXPECT_LT(loudest - quietest, 12.0);
}

TEST(GameSounds, MusicEndRunsIntoItsStart)
{
    const std::vector<std::int16_t>& x = Sound(kMusic).wav.samples;
    std::vector<int> steps;
    for (std::size_t i = 1; i < x.size(); ++i)
        steps.push_back(std::abs(x[i] - x[i - 1]));
    const std::size_t at = steps.size() * 999 / 1000;
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(at), steps.end());
    EXPECT_LE(std::abs(x.front() - x.back()), steps[at]);
    // The first and last tenth of a second sound alike, as one stretch of music would.
    const std::size_t tenth = 2205;
    double head = 0.0, tail = 0.0;
    for (std::size_t i = 0; i < tenth; ++i) {
        head += double(x[i]) * x[i];
        tail += double(x[x.size() - 1 - i]) * x[x.size() - 1 - i];
    }
    EXPECT_LT(std::abs(10.0 * std::log10(head / tail)), 6.0);
}

TEST(GameSounds, BuiltFilesAreTheRecipesOfToday)
{
    if (!std::filesystem::exists(kGenerated))
        GTEST_SKIP() << "the sounds have not been built in " << kGenerated;
    std::vector<std::string> names = {kMusic};
    for (const EffectBounds& e : kEffects)
        names.push_back(e.name);
    for (const std::string& name : names) {
        // The music is streamed, so it is built as Ogg Vorbis.
        const bool streamed = name == kMusic;
        const auto file = kGenerated / (name + (streamed ? ".ogg" : ".wav"));
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        const RenderedSound& s = Sound(name);
        const std::vector<std::uint8_t> expected =
            streamed ? EncodeOggVorbis(s.wav.sampleRate, s.samples) : EncodeWav(s.wav.sampleRate, s.wav.samples);
        EXPECT_TRUE(test::ReadBytes(file) == expected) << name << " is stale";
    }
}

} // namespace
} // namespace soundgen
