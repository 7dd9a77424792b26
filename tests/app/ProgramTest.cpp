// The real program, run headless with scripts: exit statuses, screenshots, dumps, refusals.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "ProgramRun.h"
#include "engine/platform/PreferenceStore.h"

namespace fs = std::filesystem;

namespace {

using ProgramTest = ProgramRun;

// The line after quit would fail if it ran, since no SceneNowhere exists; status 0 therefore also
// shows that quit stops the script there.
TEST_F(ProgramTest, AScriptThatRunsThroughEndsWithZeroAndWritesItsFiles)
{
    const int status = Run("# the start scene: the loader\n"
                           "frames 2\n"
                           "expect SceneInit exists true\n"
                           "expect SceneInit active true\n"
                           "expect SceneNowhere exists false\n"
                           "dump " + P("out/tree.json") + "\n"
                           "screenshot " + P("out/shot.png") + "\n"
                           "pause\nresume\nclock 2026-03-01T23:59:50+09:00\nback\nwait 0.1\n"
                           "quit\n"
                           "expect SceneNowhere exists true\n");
    EXPECT_EQ(status, 0) << output;

    // Parsing throws on a missing or broken file, because ReadAll then returns text that is not
    // JSON, and the test fails at this point.
    const auto dump = nlohmann::json::parse(ReadAll(P("out/tree.json")));
    bool found = false;
    for (const auto& object : dump.at("objects"))
        found = found || (object.at("path") == "SceneInit" && object.at("active") == true);
    EXPECT_TRUE(found) << dump.dump();
    // The dump follows "frames 2" and comes before the wait, so it belongs to frame 2 and not to
    // the end of the run.
    EXPECT_EQ(dump.at("frame"), 2);

    const std::string png = ReadAll(P("out/shot.png"));
    // A PNG file opens with an eight-byte signature whose second to fourth bytes spell PNG. The
    // size is asserted first because substr throws when it starts beyond the end of the text.
    ASSERT_GE(png.size(), 8u) << output;
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST_F(ProgramTest, AScriptWithoutQuitEndsWithZeroWhenItRunsOut)
{
    EXPECT_EQ(Run("frames 1\n"), 0) << output;
}

TEST_F(ProgramTest, AFailedStepEndsWithOneAndSaysWhich)
{
    struct Case {
        const char* script;
        const char* said;
    };
    const Case cases[] = {
        {"frames 1\nexpect SceneInit active false\nquit\n",
            "line 2: expect SceneInit active false: expected active false, found true"},
        {"expect SceneInit/Nothing exists true\n", "line 1: expect SceneInit/Nothing exists true: expected exists true, found false"},
        {"wait 0\n\ntap m_btnNowhere\n", "line 3: tap m_btnNowhere: no active object whose path ends with m_btnNowhere"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Run replaces output each time, so the search below has to follow its own run.
        EXPECT_EQ(Run(c.script), 1) << output;
        EXPECT_NE(output.find(c.said), std::string::npos) << output;
    }
}

TEST_F(ProgramTest, AMalformedScriptEndsWithTwoNamingTheLineBeforeAnythingRuns)
{
    EXPECT_EQ(Run("dump " + P("early.json") + "\nwait 1\nfly away\n"), 2) << output;
    EXPECT_NE(output.find("line 3: unknown command \"fly\": fly away"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(dir / "early.json"));

    // An empty script text makes Run leave out --script, so the option can be passed here with a
    // path that was never written.
    EXPECT_EQ(Run("", "--script '" + P("missing.txt") + "'"), 2);
    EXPECT_NE(output.find("cannot read the script"), std::string::npos) << output;
}

// Both runs share the preference folder and write the same dump path, so the first dump is parsed
// before the second run replaces it. The second start also finds whatever preferences the first
// left behind, and the dumps must still be equal.
TEST_F(ProgramTest, FixedStepRunsRepeat)
{
    const std::string script = "wait 1\ndump " + P("a.json") + "\n";
    ASSERT_EQ(Run(script), 0) << output;
    const auto first = nlohmann::json::parse(ReadAll(P("a.json")));
    ASSERT_EQ(Run(script), 0) << output;
    const auto second = nlohmann::json::parse(ReadAll(P("a.json")));
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.at("frame"), 20) << "one second at 0.05 s a frame";
}

TEST_F(ProgramTest, FramesEndTheRunAndTheLogFileGetsTheLog)
{
    // No script is given, so the frame count is what ends this run.
    EXPECT_EQ(Run("", "--frames 3 --log '" + P("run.log") + "'"), 0) << output;
    EXPECT_NE(ReadAll(P("run.log")).find("Start-up: first frame shown"), std::string::npos);
}

// Boards are saved under the level number padded to four digits, one picture for each of the two
// levels played.
TEST_F(ProgramTest, AutoplayPlaysTheLevelsAndWritesEachFinishedBoard)
{
    EXPECT_EQ(Run("", "--autoplay 2 --screenshot-dir '" + P("shots") + "'"), 0) << output;
    EXPECT_TRUE(fs::exists(dir / "shots/level_0001.png")) << output;
    EXPECT_TRUE(fs::exists(dir / "shots/level_0002.png")) << output;
}

TEST_F(ProgramTest, AutoplayClosesEveryAnnouncementOfAClearThatOpensSeveralSkins)
{
    // Thirty levels cleared: the clears that follow open two or more skins at once, announced
    // one after the other in the same popup.
    for (const int seed : {1, 2, 5}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Each seed starts again from the fixture's preferences; otherwise the levels cleared
        // under one seed would carry over to the next. The old folder has to go first, as
        // copy_file fails when its target already exists.
        fs::remove_all(dir / "prefs");
        fs::create_directories(dir / "prefs");
        fs::copy_file(fs::path(BALLPOUR_FIXTURES_DIR) / "prefs/cleared-30.json", dir / "prefs/prefs.json");
        EXPECT_EQ(Run("", "--seed " + std::to_string(seed) + " --autoplay 4 --screenshot-dir '" + P("shots") + "'"), 0) << output;
        EXPECT_NE(output.find("Autoplay: closing UIPopupNewSKin"), std::string::npos) << output;
    }
}

// The two refusals have different statuses: 4 for an assets folder that is not there, 3 for a bad
// command line. The output is compared whole and includes the error stream, so one extra line from
// the program fails the test.
TEST_F(ProgramTest, RefusalsEndWithAOneLineReason)
{
    EXPECT_EQ(Run("", "--assets '" + P("no-assets") + "'"), 4);
    EXPECT_EQ(output, "ballpour: the assets folder " + P("no-assets") + " does not exist\n");

    EXPECT_EQ(Run("", "--window 45"), 3);
    EXPECT_EQ(output, "ballpour: option --window needs WxH (e.g. 450x800), not \"45\"\n");
}

TEST_F(ProgramTest, ASecondInstanceOnTheSamePreferencesIsRefused)
{
    // This test process is the first instance: it holds the preference folder's lock.
    Engine::PreferenceStore first;
    ASSERT_EQ(first.Open(dir / "prefs"), Engine::PreferenceStore::OpenResult::OK);
    EXPECT_EQ(Run("", "--frames 1"), 4);
    EXPECT_EQ(output, "[error] Preferences: " + (dir / "prefs").string() + " is in use by another running instance\n");
    // Releasing the lock and running again shows that the lock alone caused the refusal, not the
    // state of the folder.
    first.Close();
    EXPECT_EQ(Run("", "--frames 1"), 0) << output;
}

// Run cannot be used here, since it forces --headless and the dummy video driver. A small shell
// script starts the program on a virtual display and reports one of three outcomes: "ended" with
// the status if the program exits, "window" once one is found, or "nothing" after 100 tries 0.1 s
// apart, about ten seconds.
TEST_F(ProgramTest, ASecondStartWithADisplayTellsThePlayerInAWindow)
{
    // The shell returns 0 only when both tools are found; without them the test is skipped, not
    // failed.
    if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs xvfb-run and xdotool";
    Engine::PreferenceStore first;
    ASSERT_EQ(first.Open(dir / "prefs"), Engine::PreferenceStore::OpenResult::OK);
    // A window on the private display while the refused program still runs: the message box,
    // which waits for the player. The program is then ended by the test.
    std::ofstream(dir / "second.sh") << "'" << BALLPOUR_BINARY_DIR << "/ballpour' --pref-dir '" << P("prefs")
                                     << "' --frames 1 > '" << P("output.txt") << "' 2>&1 &\n"
                                        "pid=$!\n"
                                        "for i in $(seq 100); do\n"
                                        "  if ! kill -0 $pid 2>/dev/null; then wait $pid; echo \"ended $?\"; exit 0; fi\n"
                                        "  if [ -n \"$(xdotool search --name '' 2>/dev/null)\" ]; then echo window; kill -9 $pid; exit 0; fi\n"
                                        "  sleep 0.1\n"
                                        "done\n"
                                        "echo nothing; kill -9 $pid\n";
    // The two video variables are removed from the environment so that SDL uses the virtual
    // display even if the tests themselves run with a dummy driver. Sound stays on the dummy
    // driver, and -a lets xvfb-run pick a free display number.
    const std::string command = "env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER SDL_AUDIODRIVER=dummy xvfb-run -a sh '" + P("second.sh") + "' > '" + P("seen.txt") + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    // The program's own output goes to output.txt, so seen.txt holds just the script's verdict,
    // plus any complaint from the tools, which would also fail the comparison.
    EXPECT_EQ(ReadAll(P("seen.txt")), "window\n") << ReadAll(P("output.txt"));
    first.Close();
}

} // namespace
