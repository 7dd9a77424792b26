// The building blocks of a sound: envelopes, oscillators with sweeps, filters, the sequencer, the
// limiter and the render of one-shots.
#include <gtest/gtest.h>

#include <cmath>

#include "Analysis.h"
#include "Envelope.h"
#include "Limiter.h"
#include "Recipe.h"
#include "Renderer.h"
#include "Sequencer.h"
#include "Wav.h"

namespace soundgen {
namespace {

// Checks the stages of sound generation, some alone and some through a full render. Envelope,
// Sequence and Limit are called directly with small inputs whose results can be worked out by
// hand. The other tests pass JSON through RenderText, which parses and renders it, and then
// measure the samples: StatsOf gives peak, dominant frequency and centroid, while CrossingRate
// estimates pitch within a chosen stretch of time. Expected values follow from the recipe text, so
// changing a number in a recipe means working out its expectations again.
Rendered RenderText(const std::string& text) { return Render(ParseRecipe(text)); }

// Analyze takes WAV data, so the samples are first turned into 16-bit mono. The statistics
// therefore include the rounding and clamping of that step.
SoundStats StatsOf(const Rendered& r) { return Analyze(WavData{r.sampleRate, 1, 16, ToPcm16(r.samples)}); }

// Sign changes per second over [from, to) seconds of a rendered sound.
double CrossingRate(const Rendered& r, double from, double to)
{
    // The window must lie inside the sound and not be empty, as neither index is checked against
    // the sample count and the result is divided by the window's length.
    const auto a = static_cast<std::size_t>(from * r.sampleRate);
    const auto b = static_cast<std::size_t>(to * r.sampleRate);
    int crossings = 0;
    // Starts one past the window's first sample because each step compares with the sample before
    // it.
    for (std::size_t i = a + 1; i < b; ++i)
        crossings += (r.samples[i - 1] < 0.0) != (r.samples[i] < 0.0);
    // A plain tone changes sign twice per cycle, so the result is twice its frequency: 440 Hz
    // gives about 880.
    return crossings / (to - from);
}

TEST(SoundgenEnvelope, RisesHoldsAndFallsToSilence)
{
    // Attack 0.01, decay 0.1, sustain 0.5 and release 0.2, with the note held for 0.5 s. The level
    // peaks at 0.01, reaches the sustain at 0.01 + 0.1 = 0.11, leaves it at 0.5 and is silent from
    // 0.7.
    const Envelope env({0.01, 0.1, 0.5, 0.2}, 0.5);
    EXPECT_DOUBLE_EQ(env.At(0.0), 0.0);
    EXPECT_NEAR(env.At(0.01), 1.0, 1e-9);
    EXPECT_NEAR(env.At(0.11), 0.5, 1e-9);
    EXPECT_NEAR(env.At(0.4), 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(env.Length(), 0.7);
    EXPECT_NEAR(env.At(0.7), 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(env.At(0.75), 0.0);
    // Walks through the release comparing each value with the one before; the tiny allowance
    // absorbs floating-point noise on equal values.
    double last = env.At(0.5);
    for (double t = 0.5; t < 0.7; t += 0.01) {
        EXPECT_LE(env.At(t), last + 1e-12) << t;
        last = env.At(t);
    }
    // Released during the attack: the release starts from where the attack had got to.
    const Envelope shortNote({0.1, 0.1, 0.5, 0.1}, 0.05);
    // The two times straddle the moment of release. A straight attack of 0.1 s climbs 10 per
    // second, so 2e-7 s apart the values differ by about 2e-6, while a jump to the sustain level
    // would exceed the tolerance.
    EXPECT_NEAR(shortNote.At(0.05 + 1e-7), shortNote.At(0.05 - 1e-7), 1e-5);
    EXPECT_LT(shortNote.At(0.05), 0.8);
}

TEST(SoundgenVoice, EveryWavePlaysItsPitch)
{
    // The ratio and index are written for all four waves. The small index keeps the fm wave at two
    // sign changes per cycle, which the crossing count below relies on.
    for (const char* wave : {"sine", "triangle", "square", "fm"}) {
        const Rendered r = RenderText(std::string(R"({"instruments": {"v": {"wave": ")") + wave +
                                      R"(", "ratio": 1, "index": 0.5, "envelope": {"sustain": 1}}},
            "tracks": [{"instrument": "v", "notes": [{"pitch": "A4", "length": 1}]}]})");
        EXPECT_NEAR(StatsOf(r).dominantHz, 440.0, 11.0) << wave; // within one analysis bin
        // The window from 0.2 to 0.8 s keeps clear of the attack and the release.
        EXPECT_NEAR(CrossingRate(r, 0.2, 0.8), 880.0, 10.0) << wave;
    }
}

TEST(SoundgenVoice, SweepsGlideBetweenPitches)
{
    const Rendered expGlide = RenderText(R"({"instruments": {"v": {"wave": "sine", "envelope": {"sustain": 1}}},
        "tracks": [{"instrument": "v", "notes": [{"pitch": 220, "length": 2, "sweep": {"to": 880, "time": 1}}]}]})");
    // The default curve multiplies the frequency evenly: 220 to 880 is a factor of 4, so halfway
    // is 220 * 2 = 440. In a window of 0.1 s one crossing more or less changes the rate by 10,
    // hence the wider tolerance of 30.
    EXPECT_NEAR(CrossingRate(expGlide, 0.45, 0.55), 2 * 440.0, 30.0); // halfway up in pitch
    EXPECT_NEAR(CrossingRate(expGlide, 1.2, 1.8), 2 * 880.0, 10.0);   // then held at the target
    const Rendered linear = RenderText(R"({"instruments": {"v": {"wave": "sine", "envelope": {"sustain": 1}}},
        "tracks": [{"instrument": "v", "notes": [{"pitch": 220, "length": 2,
                                                  "sweep": {"to": 880, "time": 1, "curve": "linear"}}]}]})");
    // (220 + 880) / 2 = 550. The crossing rates of the two curves, 1100 and 880, are too far apart
    // for one to pass as the other.
    EXPECT_NEAR(CrossingRate(linear, 0.45, 0.55), 2 * 550.0, 30.0); // halfway in frequency
}

TEST(SoundgenVoice, FiltersShapeNoise)
{
    // The filter argument is pasted in as a raw JSON object, so the calls below differ in nothing
    // but the filter.
    const auto noise = [](const char* filter) {
        return StatsOf(RenderText(std::string(R"({"instruments": {"n": {"wave": "noise", "filter": )") + filter +
                                  R"(, "envelope": {"sustain": 1}}},
            "tracks": [{"instrument": "n", "notes": [{"length": 0.5}]}]})"));
    };
    const SoundStats low = noise(R"({"type": "lowpass", "cutoff": 400})");
    const SoundStats band = noise(R"({"type": "bandpass", "cutoff": 2000, "q": 4})");
    const SoundStats high = noise(R"({"type": "highpass", "cutoff": 8000})");
    // The limit is well above the 400 Hz cutoff because a filter fades out gradually and noise
    // above the cutoff still pulls the centroid up.
    EXPECT_LT(low.centroidHz, 1200.0);
    EXPECT_NEAR(band.centroidHz, 2000.0, 800.0);
    EXPECT_GT(high.centroidHz, 8000.0);
    // The band moves from 500 to 8000 Hz during the note, so its average brightness must fall
    // between the fixed low and high cases.
    const SoundStats gliding = noise(R"({"type": "bandpass", "cutoff": 500, "cutoffEnd": 8000, "q": 4})");
    EXPECT_GT(gliding.centroidHz, low.centroidHz);
    EXPECT_LT(gliding.centroidHz, high.centroidHz);
}

TEST(SoundgenSequencer, ExpandsLinesRepeatsAndChords)
{
    const Recipe recipe = ParseRecipe(R"({
        "tempo": 120,
        "instruments": {"v": {"wave": "sine", "envelope": {"release": 0.25}}},
        "progression": "C4+E4+G4:2 A3+C4+E4:1",
        "tracks": [
            {"instrument": "v", "line": "B4:1 r:1", "at": 1, "repeat": 2, "legato": 0.5},
            {"instrument": "v", "chords": {"style": "arp", "pattern": [0, 1, 2, 3, -1], "step": 0.5, "octave": 1}},
            {"instrument": "v", "chords": {"style": "strum", "spread": 0.02}, "velocity": 0.5}
        ]})");
    const auto notes = Sequence(recipe);
    const auto near = [](double a, double b) { return std::abs(a - b) < 1e-3; };
    std::vector<double> lineStarts, arpHz, strumStarts;
    // The sequencer returns the notes of all tracks in one list, so each is traced back to its
    // track by a mark: B4 occurs in no chord, and velocity 0.5 is set on the strum alone. What
    // remains is the arp. Changing a pitch or velocity in the recipe can break this sorting.
    for (const ScheduledNote& n : notes) {
        if (near(n.hz, 493.8833)) {
            lineStarts.push_back(n.start);
            EXPECT_NEAR(n.gate, 0.25, 1e-9); // one beat at 120 bpm, held half
        } else if (near(n.velocity, 0.5)) {
            strumStarts.push_back(n.start);
        } else {
            arpHz.push_back(n.hz);
        }
    }
    // The start at beat 1 is 0.5 s, and one pass spans 2 beats, or 1 s, so the repeat starts at
    // 1.5 s.
    EXPECT_EQ(lineStarts, (std::vector<double>{0.5, 1.5}));
    // The first chord has four steps (the fourth wraps to the root an octave up); the second has
    // two; all an octave up.
    const double c5 = 523.2511, e5 = 659.2551, g5 = 783.9909, c6 = 1046.5023, a4 = 440.0;
    // The pattern starts afresh with each chord: the second plays indexes 0 and 1, A and C,
    // instead of going on to the fifth entry, -1. Index 3 is one past the three tones, so it gives
    // C an octave up, and the "octave" member lifts that again from C5 to C6.
    const std::vector<double> expected = {c5, e5, g5, c6, a4, c5};
    ASSERT_EQ(arpHz.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(arpHz[i], expected[i], 1e-3) << i;
    // Two chords of three tones. Each tone starts 0.02 s after the one before, so the third trails
    // the first by 0.04 s.
    EXPECT_EQ(strumStarts.size(), 6u);
    EXPECT_NEAR(strumStarts[2] - strumStarts[0], 0.04, 1e-9);
    EXPECT_NEAR(strumStarts[3], 1.0, 1e-9); // the second chord, at beat 2
    // The repeated B4 ends last: start 1.5, gate 0.25, release 0.25.
    EXPECT_NEAR(SequenceEnd(recipe, notes), 1.5 + 0.25 + 0.25, 1e-9);
}

TEST(SoundgenLimiter, HoldsPeaksAtTheThresholdAndLeavesTheRest)
{
    const int rate = 44100;
    std::vector<double> buffer(rate);
    for (int i = 0; i < rate; ++i)
        buffer[i] = 0.1 * std::sin(2 * 3.14159265 * 440 * i / rate);
    // One full-scale sample in the middle of a quiet sine, about twice the threshold of 0.501.
    buffer[rate / 2] = 1.0;
    // Limit works in place, so the input has to be copied first for the comparisons below.
    const std::vector<double> original = buffer;
    Limit(buffer, {-6.0, 0.05}, rate);
    EXPECT_LE(PeakOf(buffer), DbToGain(-6.0) + 1e-9);
    // The peak must also come close to the threshold, so turning everything down too far fails as
    // well.
    EXPECT_GT(PeakOf(buffer), DbToGain(-6.0) - 1e-3);
    for (int i : {100, rate / 4, rate - 100}) // far from the peak
        EXPECT_NEAR(buffer[i], original[i], 1e-6) << i;
    // Just before the peak the gain is already coming down, so the spike does not click.
    EXPECT_LT(std::abs(buffer[rate / 2 - 10]), std::abs(original[rate / 2 - 10]) + 1e-12);
}

TEST(SoundgenRender, OneShotsReachTheirLevelAndEndInSilence)
{
    for (double level : {-1.0, -7.0, -20.0}) {
        const Rendered r = RenderText(R"({"level": )" + std::to_string(level) + R"(,
            "instruments": {"v": {"wave": "fm", "ratio": 2, "index": 1, "envelope": {"decay": 0.3}}},
            "tracks": [{"instrument": "v", "notes": [{"pitch": "C6", "length": 0.1}]}],
            "reverb": {"room": 0.5, "mix": 0.3}})");
        // The peak is read after 16-bit rounding. At -20 dB it is about 3277 steps, where half a
        // step is roughly 0.001 dB, well within the tolerance.
        EXPECT_NEAR(StatsOf(r).peakDb, level, 0.01);
        EXPECT_EQ(ToPcm16(r.samples).back(), 0);
        // Ends once the reverberation has died away, not at the full estimated tail.
        EXPECT_GT(r.Seconds(), 0.2);
        EXPECT_LT(r.Seconds(), 3.0);
    }
    EXPECT_THROW(RenderText(R"({"instruments": {"v": {"wave": "sine"}},
        "tracks": [{"instrument": "v", "notes": [{"at": 700, "pitch": "C6", "length": 0.1}]}]})"),
                 RecipeError); // would last longer than any sound may
    // RenderText both parses and renders, so this holds whichever of the two refuses the zero
    // gain.
    EXPECT_THROW(RenderText(R"({"instruments": {"v": {"wave": "sine", "gain": 0}},
        "tracks": [{"instrument": "v", "notes": [{"pitch": "C6", "length": 0.1}]}]})"),
                 RecipeError);
}

TEST(SoundgenRender, ExplicitLengthIsKept)
{
    const Rendered r = RenderText(R"({"length": 0.25, "sampleRate": 22050,
        "instruments": {"v": {"wave": "sine", "envelope": {"sustain": 1}}},
        "tracks": [{"instrument": "v", "notes": [{"pitch": "A4", "length": 1}]}]})");
    // 0.25 * 22050 = 5512.5.
    EXPECT_EQ(r.samples.size(), 5513u); // 0.25 s, rounded up
    EXPECT_EQ(ToPcm16(r.samples).back(), 0); // cut mid-note, but faded
}

} // namespace
} // namespace soundgen
