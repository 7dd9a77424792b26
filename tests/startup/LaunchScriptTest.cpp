// The program from launch to the title and into the game, driven by a script with a screenshot of
// every screen on the way (written to the build folder, screenshots/launch-*), on a plain screen
// and on a tall one with insets.
#include <filesystem>
#include <string>

#include "../app/ProgramRun.h"

namespace {

class LaunchScriptTest : public ProgramRun {};

TEST_F(LaunchScriptTest, FromLaunchThroughTheTitleToTheGame)
{
    struct Screen {
        const char* name;
        const char* options;
    };
    const Screen screens[] = {{"720x1280", "--window 720x1280"}, {"1080x2400", "--window 1080x2400 --safe-area 0,60,1080,2250"}};
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        const auto shots = std::filesystem::path(BALLPOUR_BINARY_DIR) / "screenshots" / (std::string("launch-") + screen.name);
        std::filesystem::create_directories(shots);
        const std::string s = shots.string();
        const std::string script = "frames 1\n"
                                   "expect SceneInit active true\n"
                                   "screenshot " + s + "/1-loader.png\n"
                                   "wait 1.4\n"
                                   "expect SceneInit active true\n"
                                   "wait 0.2\n"
                                   "screenshot " + s + "/2-cover.png\n"
                                   "expect SceneInit exists false\n"
                                   "wait 1\n"
                                   "expect SceneTitle active true\n"
                                   "expect m_btnPlay interactable true\n"
                                   "screenshot " + s + "/3-title.png\n"
                                   "back\n"
                                   "tap m_btnPlay\n"
                                   "frames 2\n"
                                   "screenshot " + s + "/4-press.png\n"
                                   "wait 1\n"
                                   "expect SceneGame active true\n"
                                   "screenshot " + s + "/5-game.png\n"
                                   "quit\n";
        std::filesystem::remove_all(dir / "prefs");
        EXPECT_EQ(Run(script, screen.options), 0) << output;
        for (const char* shot : {"1-loader", "2-cover", "3-title", "4-press", "5-game"})
            EXPECT_TRUE(std::filesystem::exists(shots / (std::string(shot) + ".png"))) << shot;
        // Quitting saved the game.
        EXPECT_NE(ReadAll(P("prefs/prefs.json")).find("setting"), std::string::npos);
    }
}

} // namespace
