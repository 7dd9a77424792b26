// Recipe parsing: good recipes give the values written, bad ones a RecipeError naming the member.
#include <gtest/gtest.h>

#include <string>

#include "Pitch.h"
#include "Recipe.h"

namespace soundgen {
namespace {

// Feeds recipe text to ParseRecipe and note names to ParsePitch, then compares the parsed fields,
// or the message of the RecipeError thrown, with what is expected. Many of the bad recipes come
// from WithTracks, which wraps one track list in an otherwise valid recipe so that the piece under
// test is the one at fault. Whole recipes are written out where the outer structure or the
// instruments matter. Nothing is rendered here, and the tests share only this constant, so they
// can run in any order.
constexpr const char* kTone = R"({"tone": {"wave": "sine"}})";

// Both arguments are pasted in as raw JSON. The tracks text is a complete value with its brackets,
// and extra must bring its own leading comma because it follows the instruments object directly.
// With "[]" and ", \"loop\": true" the result is {"instruments": {"tone": {"wave": "sine"}},
// "loop": true, "tracks": []}.
std::string WithTracks(const std::string& tracks, const std::string& extra = "")
{
    // The first piece has to be a std::string, since a raw literal and kTone are both character
    // pointers and cannot be added.
    return std::string(R"({"instruments": )") + kTone + extra + R"(, "tracks": )" + tracks + "}";
}

// Each semitone is a factor of 2^(1/12) counted from A4 = 440 Hz. C4 lies nine semitones below, so
// it is 440 * 2^(-9/12) = 261.6256.
TEST(SoundgenPitch, NamesGiveEqualTemperedFrequencies)
{
    // The octave number belongs to the letter before the accidental is applied, so B#3 is the same
    // pitch as C4 and not an octave away. C-1 is five octaves below C4: 261.6256 / 32 = 8.1758.
    const struct {
        const char* name;
        double hz;
    } cases[] = {{"A4", 440.0},    {"A5", 880.0},     {"A3", 220.0}, {"C4", 261.6256}, {"C#4", 277.1826},
                 {"Db4", 277.1826}, {"Bb3", 233.0819}, {"B#3", 261.6256}, {"a4", 440.0},   {"C-1", 8.1758}};
    for (const auto& c : cases) {
        const auto hz = ParsePitch(c.name);
        // Fatal on purpose: reading an empty optional on the next line would be undefined.
        ASSERT_TRUE(hz.has_value()) << c.name;
        EXPECT_NEAR(*hz, c.hz, 1e-3) << c.name;
    }
    // Covers a missing letter, a missing octave, a letter outside A to G, trailing text and inner
    // spaces. C-2 fails although C-1 above is accepted, which fixes the lower end of the octave
    // range.
    for (const char* bad : {"", "H4", "A", "A#", "4", "Ax4", "A4.5", "A10", "C-2", "A 4"})
        EXPECT_FALSE(ParsePitch(bad).has_value()) << '"' << bad << '"';
}

TEST(SoundgenRecipe, ReadsTheValuesWritten)
{
    const Recipe recipe = ParseRecipe(R"({
        "sampleRate": 22050, "tempo": 120, "loop": true, "length": 8, "level": -6, "seed": 7,
        "instruments": {"bell": {"wave": "fm", "ratio": 3.5, "index": 2, "indexDecay": 5,
                                 "envelope": {"attack": 0.01, "decay": 0.5, "sustain": 0.2, "release": 0.3},
                                 "filter": {"type": "lowpass", "cutoff": 3000, "cutoffEnd": 500}}},
        "progression": "C4+E4+G4:2 | F4+A4+C5:2",
        "tracks": [
            {"instrument": "bell", "notes": [{"at": 1, "pitch": "A4", "length": 0.5, "velocity": 0.5,
                                              "sweep": {"to": 880, "time": 0.1, "curve": "linear"}}]},
            {"instrument": "bell", "line": ["A4:1 r:1", "| B4:2:0.25"], "repeat": 2, "at": 4},
            {"instrument": "bell", "chords": {"style": "arp", "pattern": [0, 2, -1], "step": 0.5}}
        ],
        "reverb": {"room": 0.4}, "echo": {"delay": 0.25}, "limiter": {"threshold": -2}
    })");
    EXPECT_EQ(recipe.sampleRate, 22050);
    // 60 seconds / 120 beats per minute.
    EXPECT_DOUBLE_EQ(recipe.SecondsPerBeat(), 0.5);
    EXPECT_TRUE(recipe.loop);
    // The length stays in beats as written; at this tempo it would be 4 if it had been converted
    // to seconds.
    EXPECT_DOUBLE_EQ(*recipe.length, 8.0);
    EXPECT_DOUBLE_EQ(recipe.level, -6.0);
    EXPECT_EQ(recipe.seed, 7u);
    ASSERT_EQ(recipe.instruments.size(), 1u);
    // The reference is only valid because the size assertion above stops the test on an empty
    // list.
    const Instrument& bell = recipe.instruments[0];
    EXPECT_EQ(bell.wave, Wave::FM);
    EXPECT_DOUBLE_EQ(bell.envelope.sustain, 0.2);
    EXPECT_EQ(bell.filter.type, FilterType::LOWPASS);
    EXPECT_DOUBLE_EQ(*bell.filter.cutoffEnd, 500.0);
    // The bar mark between the two chords must not become an entry of its own, or the size would
    // be 3.
    ASSERT_EQ(recipe.progression.size(), 2u);
    EXPECT_EQ(recipe.progression[1].tones.size(), 3u);
    ASSERT_EQ(recipe.tracks.size(), 3u);
    const NoteEvent& note = recipe.tracks[0].notes[0];
    EXPECT_DOUBLE_EQ(note.at, 1.0);
    EXPECT_NEAR(note.hz, 440.0, 1e-9);
    ASSERT_TRUE(note.sweep.has_value());
    EXPECT_EQ(note.sweep->curve, SweepCurve::LINEAR);
    // A line: rests advance time, bar marks are skipped, the span covers the rests too.
    const Track& line = recipe.tracks[1];
    ASSERT_EQ(line.notes.size(), 2u);
    // The two strings of the array are read as one continuous line: A4 takes beat 0 to 1, the rest
    // 1 to 2, and B4 starts at 2. The track's own "at" of 4 is not added to the note, so positions
    // here are relative to the line.
    EXPECT_DOUBLE_EQ(line.notes[1].at, 2.0);
    EXPECT_DOUBLE_EQ(line.notes[1].velocity, 0.25);
    // 1 + 1 + 2 beats, for a single pass: the repeat count of 2 is kept apart and does not double
    // the span.
    EXPECT_DOUBLE_EQ(line.span, 4.0);
    EXPECT_EQ(line.repeat, 2);
    // A chord track takes its span from the progression, 2 + 2 beats.
    EXPECT_DOUBLE_EQ(recipe.tracks[2].span, 4.0);
    EXPECT_DOUBLE_EQ(recipe.reverb->room, 0.4);
    EXPECT_DOUBLE_EQ(recipe.echo->delay, 0.25);
    EXPECT_DOUBLE_EQ(recipe.limiter->threshold, -2.0);
}

TEST(SoundgenRecipe, BadRecipesNameWhatIsWrong)
{
    // A valid track list for the cases whose fault lies in the extra members, so that the tracks
    // give no error of their own.
    const std::string note = R"([{"instrument": "tone", "notes": [{"pitch": "A4", "length": 0.1}]}])";
    // The text is an owning string because WithTracks returns a temporary that a pointer would
    // outlive; the messages are literals and can stay pointers. A message is matched as a
    // substring, and those starting with a slash also pin the path to the faulty member, "/" being
    // the recipe itself.
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"{ not json", "not valid JSON"},
        {"[1, 2]", "/: expected an object"},
        {R"({"tracks": [], "instruments": {}})", "/instruments: no instruments"},
        {R"({"instruments": {"tone": {"wave": "sine"}}})", "/: missing member \"tracks\""},
        {WithTracks("[]"), "/tracks: no tracks"},
        {WithTracks(note, R"(, "atack": 1)"), "/: unknown member \"atack\""},
        {R"({"instruments": {"tone": {"wave": "saw"}}, "tracks": [{"instrument": "tone", "notes": []}]})",
         "/instruments/tone/wave: unknown value \"saw\""},
        {R"({"instruments": {"tone": {"wave": "sine", "envelope": {"attack": -1}}}, "tracks": []})",
         "/instruments/tone/envelope/attack: expected a number from 0 to 10, got -1"},
        {R"({"instruments": {"tone": {"wave": "sine", "filter": {"type": "lowpass", "cutoff": 30000}}},
             "tracks": []})",
         "/instruments/tone/filter/cutoff"},
        {WithTracks(R"([{"instrument": "flute", "notes": [{"pitch": "A4", "length": 1}]}])"),
         "/tracks/0/instrument: no instrument named \"flute\""},
        {WithTracks(R"([{"instrument": "tone", "notes": [{"pitch": "H4", "length": 1}]}])"),
         "/tracks/0/notes/0/pitch: unknown pitch \"H4\""},
        {WithTracks(R"([{"instrument": "tone", "notes": [{"pitch": "A4"}]}])"),
         "/tracks/0/notes/0: missing member \"length\""},
        {WithTracks(R"([{"instrument": "tone", "notes": [{"pitch": "A4", "length": 0}]}])"),
         "/tracks/0/notes/0/length"},
        {WithTracks(R"([{"instrument": "tone", "notes": [{"pitch": 30000, "length": 1}]}])"),
         "/tracks/0/notes/0/pitch"},
        {WithTracks(R"([{"instrument": "tone", "line": "A4:1 Q4:1"}])"),
         "/tracks/0/line: token 2 \"Q4:1\": unknown pitch \"Q4\""},
        {WithTracks(R"([{"instrument": "tone", "line": "A4:1 B4"}])"), "token 2 \"B4\": expected pitch:beats"},
        {WithTracks(R"([{"instrument": "tone", "line": "A4:0"}])"), "token 1 \"A4:0\": beats must be"},
        {WithTracks(R"([{"instrument": "tone", "line": "r:4"}])"), "/tracks/0/line: a line of rests only"},
        {WithTracks(R"([{"instrument": "tone", "chords": {"style": "hold"}}])"), "needs the recipe's \"progression\""},
        {WithTracks(R"([{"instrument": "tone", "chords": {"style": "arp"}}])", R"(, "progression": "A4+C5:1")"),
         "/tracks/0/chords: an arp needs a non-empty \"pattern\""},
        {WithTracks(note, R"(, "progression": "A4+X5:1")"), "/progression: token 1 \"A4+X5:1\": unknown pitch \"X5\""},
        {WithTracks(R"([{"instrument": "tone"}])"), "exactly one of"},
        {WithTracks(note, R"(, "loop": true)"), "/: a loop needs a \"length\""},
        {WithTracks(note, R"(, "level": 0)"), "/level: expected a number from -60 to -1, got 0"},
        {WithTracks(note, R"(, "sampleRate": 44100.5)"), "/sampleRate: expected a whole number"},
        {WithTracks(note, R"(, "length": 1000, "tempo": 60)"), "/length: longer than 600 seconds"},
        {WithTracks(note, R"(, "reverb": {"size": 1})"), "/reverb: unknown member \"size\""},
        {WithTracks(note, R"(, "loop": "yes")"), "/loop: expected true or false"},
    };
    for (const auto& c : cases) {
        try {
            ParseRecipe(c.text);
            // Reached only when no exception was thrown. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const RecipeError& e) {
            // Only RecipeError is caught, so any other exception type escapes the loop and fails
            // the test.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << "message \"" << e.what() << "\" lacks \"" << c.message << "\" for " << c.text;
        }
    }
}

TEST(SoundgenRecipe, NoiseNeedsNoPitchButTonesDo)
{
    EXPECT_NO_THROW(ParseRecipe(R"({"instruments": {"hiss": {"wave": "noise"}},
                                    "tracks": [{"instrument": "hiss", "notes": [{"length": 0.1}]}]})"));
    // The same note without a pitch is refused once the instrument is a sine.
    EXPECT_THROW(ParseRecipe(WithTracks(R"([{"instrument": "tone", "notes": [{"length": 0.1}]}])")), RecipeError);
}

} // namespace
} // namespace soundgen
