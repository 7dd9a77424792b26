// The command line: a good recipe becomes a WAV file, always the same bytes; a bad one is a clear
// message and a failing status, and leaves no file behind.
#include <gtest/gtest.h>

#include <sstream>

#include "Cli.h"
#include "SoundgenTestUtil.h"
#include "Wav.h"

namespace soundgen {
namespace {

// Calls the tool's entry function with argument lists and string streams, then looks at the
// status, the two outputs and the files in a scratch folder. Three statuses are told apart: 0 for
// success, 1 for a recipe or file that fails, 2 for a wrong command line. The shared recipe joins
// a tuned instrument and a noise one, so that a seed has something to change.
constexpr const char* kRecipe = R"({
  "instruments": {"bell": {"wave": "fm", "ratio": 3.5, "index": 2, "indexDecay": 8,
                           "envelope": {"decay": 0.2, "release": 0.1}},
                  "hiss": {"wave": "noise", "filter": {"type": "bandpass", "cutoff": 2000, "cutoffEnd": 6000}}},
  "tracks": [{"instrument": "bell", "line": "C6:0.05 E6:0.05 G6:0.1"},
             {"instrument": "hiss", "notes": [{"length": 0.05}]}],
  "reverb": {"room": 0.3, "mix": 0.2}, "echo": {"delay": 0.05}
})";

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

// RunCli gets the program name as its first argument, as in argv, so it is put in front here and
// the tests list only what follows it.
CliRun RunTool(std::vector<std::string> args)
{
    args.insert(args.begin(), "soundgen");
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(SoundgenCli, RendersTheSameBytesEveryTime)
{
    const test::ScratchDir dir("cli_render");
    test::WriteText(dir / "chime.json", kRecipe);
    const CliRun first = RunTool({(dir / "chime.json").string(), (dir / "a.wav").string()});
    ASSERT_EQ(first.status, 0) << first.err;
    const CliRun second = RunTool({(dir / "chime.json").string(), (dir / "b.wav").string()});
    ASSERT_EQ(second.status, 0) << second.err;
    const auto a = test::ReadBytes(dir / "a.wav");
    // 44 bytes of header plus two bytes for each of 4410 samples make 8864 bytes, a tenth of a
    // second at 44100 Hz.
    EXPECT_GT(a.size(), 44u + 2 * 4410u); // more than a tenth of a second
    EXPECT_EQ(a, test::ReadBytes(dir / "b.wav"));
    EXPECT_EQ(DecodeWav(a).sampleRate, 44100);
}

TEST(SoundgenCli, ADifferentSeedChangesOnlyTheNoise)
{
    const test::ScratchDir dir("cli_seed");
    std::string seeded = kRecipe;
    // The first brace opens the whole recipe, so the seed becomes its first key and the trailing
    // comma joins it to the keys that follow.
    seeded.insert(seeded.find('{') + 1, R"("seed": 99, )");
    test::WriteText(dir / "one.json", kRecipe);
    test::WriteText(dir / "two.json", seeded);
    ASSERT_EQ(RunTool({(dir / "one.json").string(), (dir / "one.wav").string()}).status, 0);
    ASSERT_EQ(RunTool({(dir / "two.json").string(), (dir / "two.wav").string()}).status, 0);
    EXPECT_NE(test::ReadBytes(dir / "one.wav"), test::ReadBytes(dir / "two.wav"));
}

TEST(SoundgenCli, BadRecipeFailsAndWritesNothing)
{
    const test::ScratchDir dir("cli_bad");
    // The cases fail for different reasons: the JSON breaks off, a note cannot be read, and a
    // readable recipe gives no sound. Tracks count from 0 and tokens from 1, so Z9:1 in the first
    // track is token 2.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"{\"instruments\": ", "not valid JSON"},
        {R"({"instruments": {"a": {"wave": "sine"}}, "tracks": [{"instrument": "a", "line": "A4:1 Z9:1"}]})",
         "/tracks/0/line: token 2"},
        {R"({"instruments": {"a": {"wave": "sine"}}, "tracks": [{"instrument": "a", "line": "A4:1:0"}]})",
         "renders only silence"},
    };
    for (const auto& c : cases) {
        test::WriteText(dir / "bad.json", c.text);
        const auto wav = dir / "bad.wav";
        const CliRun run = RunTool({(dir / "bad.json").string(), wav.string()});
        EXPECT_EQ(run.status, 1) << c.text;
        EXPECT_NE(run.err.find("bad.json"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(wav)) << c.text;
        EXPECT_FALSE(std::filesystem::exists(dir / "bad.wav.part")) << c.text;
    }
    const CliRun missing = RunTool({(dir / "absent.json").string(), (dir / "absent.wav").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos);
}

TEST(SoundgenCli, FailedRenderKeepsTheEarlierFile)
{
    const test::ScratchDir dir("cli_keep");
    test::WriteText(dir / "s.json", kRecipe);
    ASSERT_EQ(RunTool({(dir / "s.json").string(), (dir / "s.wav").string()}).status, 0);
    const auto before = test::ReadBytes(dir / "s.wav");
    // Valid JSON but no usable recipe, so this run fails while it is given the same output path as
    // the good one before it.
    test::WriteText(dir / "s.json", "{}");
    EXPECT_EQ(RunTool({(dir / "s.json").string(), (dir / "s.wav").string()}).status, 1);
    EXPECT_EQ(test::ReadBytes(dir / "s.wav"), before);
}

TEST(SoundgenCli, WrongCommandLinesShowUsage)
{
    // In order: nothing at all, a recipe without an output, an unknown option, one argument too
    // many, and --stats without a file.
    for (const auto& args : std::vector<std::vector<std::string>>{{}, {"only.json"}, {"--frobnicate", "x"},
                                                                  {"a.json", "b.wav", "c"}, {"--stats"}}) {
        const CliRun run = RunTool(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("usage:"), std::string::npos);
    }
}

TEST(SoundgenCli, StatsReportLevelAndLength)
{
    const test::ScratchDir dir("cli_stats");
    // A full-scale half-second 1 kHz square-ish signal: peak 0 dBFS, 2000 crossings a second.
    std::vector<std::int16_t> samples;
    // i / 22 flips the sign every 22 samples, so a period is 44 samples, about 1002 Hz, and 22050
    // samples last 0.5 s. Using -32767 rather than -32768 keeps both halves at the same level, for
    // a peak of 0.00 dBFS.
    for (int i = 0; i < 22050; ++i)
        samples.push_back((i / 22) % 2 ? 32767 : -32767);
    WriteWav(dir / "t.wav", 44100, samples);
    // The file that exists still gets its report on the normal output, although the missing one
    // makes the status 1.
    const CliRun run = RunTool({"--stats", (dir / "t.wav").string(), (dir / "none.wav").string()});
    EXPECT_EQ(run.status, 1); // one of the files is missing
    EXPECT_NE(run.out.find("0.500 s, 44100 Hz, peak 0.00 dBFS"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("none.wav"), std::string::npos);
}

} // namespace
} // namespace soundgen
