// Loops: exactly their length, tails that pass the end come round at the start, and the end runs
// into the start without a jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Recipe.h"
#include "Renderer.h"

namespace soundgen {
namespace {

// The sample-to-sample step across the seam, against the steps inside the loop.
struct Seam {
    double jump;     // |first - last|
    double typical;  // the 99.9th percentile of inner steps
};

Seam MeasureSeam(const std::vector<double>& x)
{
    std::vector<double> steps;
    for (std::size_t i = 1; i < x.size(); ++i)
        steps.push_back(std::abs(x[i] - x[i - 1]));
    const std::size_t at = steps.size() * 999 / 1000;
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(at), steps.end());
    return {std::abs(x.front() - x.back()), steps[at]};
}

double RmsOver(const std::vector<double>& x, std::size_t from, std::size_t to)
{
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += x[i] * x[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

TEST(SoundgenLoop, TailsPassingTheEndPlayAtTheStart)
{
    // One 2-second loop; the note starts at 1.5 s and is held past the end.
    for (const char* effects : {"", R"(, "reverb": {"room": 0.6, "mix": 0.3}, "echo": {"delay": 0.3})",
                                R"(, "limiter": {"threshold": -6})"}) {
        const Rendered r = Render(ParseRecipe(std::string(R"({"loop": true, "length": 2, "sampleRate": 22050,
            "instruments": {"v": {"wave": "triangle", "envelope": {"sustain": 0.8, "release": 0.2}}},
            "tracks": [{"instrument": "v", "notes": [{"at": 1.5, "pitch": "A4", "length": 1.0}]}])") +
                                              effects + "}"));
        ASSERT_EQ(r.samples.size(), 44100u) << effects;
        // Held until 0.5 s into the next pass, then released over 0.2 s.
        const double held = RmsOver(r.samples, 0, 2205);
        EXPECT_GT(held, 0.1) << effects;
        EXPECT_LT(RmsOver(r.samples, 22050 * 8 / 10, 22050), 0.5 * held) << effects;
        const Seam seam = MeasureSeam(r.samples);
        EXPECT_LE(seam.jump, seam.typical) << effects;
    }
}

TEST(SoundgenLoop, LengthFollowsTheTempo)
{
    const Rendered r = Render(ParseRecipe(R"({"loop": true, "length": 8, "tempo": 96, "sampleRate": 22050,
        "instruments": {"v": {"wave": "sine"}},
        "tracks": [{"instrument": "v", "line": "C5:1 E5:1 G5:2", "repeat": 2}]})"));
    EXPECT_EQ(r.samples.size(), 110250u); // 8 beats at 96 bpm = 5 s
    EXPECT_THROW(Render(ParseRecipe(R"({"loop": true, "length": 4, "instruments": {"v": {"wave": "sine"}},
        "tracks": [{"instrument": "v", "notes": [{"at": 5000, "pitch": "A4", "length": 1}]}]})")),
                 RecipeError);
}

} // namespace
} // namespace soundgen
