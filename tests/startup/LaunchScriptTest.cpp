// The program from launch to the title and into the game, driven by a script with a screenshot of
// every screen on the way (written to the build folder, screenshots/launch-*), on a plain screen
// and on a tall one with insets.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LaunchScriptTest, FromLaunchThroughTheTitleToTheGame)
{
    struct Screen {
        const char* name;
        const char* window;
        const char* extra;
    };
    const Screen screens[] = {{"720x1280", "720x1280", ""}, {"1080x2400", "1080x2400", "--safe-area 0,60,1080,2250"}};
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        const fs::path dir = fs::temp_directory_path() / ("ballpour-launch-" + std::to_string(getpid()) + "-" + screen.name);
        const fs::path shots = fs::path(BALLPOUR_BINARY_DIR) / "screenshots" / (std::string("launch-") + screen.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::create_directories(shots);
        const std::string s = shots.string();
        std::ofstream(dir / "script.txt") << "frames 1\n"
                                             "expect SceneInit active true\n"
                                             "screenshot " << s << "/1-loader.png\n"
                                             "wait 1.45\n"
                                             "expect SceneInit active true\n"
                                             "wait 0.1\n"
                                             "screenshot " << s << "/2-cover.png\n"
                                             "expect SceneInit exists false\n"
                                             "wait 1\n"
                                             "expect SceneTitle active true\n"
                                             "expect m_btnPlay interactable true\n"
                                             "screenshot " << s << "/3-title.png\n"
                                             "back\n"
                                             "tap m_btnPlay\n"
                                             "frames 2\n"
                                             "screenshot " << s << "/4-press.png\n"
                                             "wait 1\n"
                                             "expect SceneGame active true\n"
                                             "screenshot " << s << "/5-game.png\n"
                                             "quit\n";
        const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software '") +
            BALLPOUR_BINARY_DIR + "/ballpour' --headless --fixed-dt 0.02 --window " + screen.window + " " + screen.extra +
            " --pref-dir '" + (dir / "prefs").string() + "' --script '" + (dir / "script.txt").string() + "' > '" +
            (dir / "out.txt").string() + "' 2>&1";
        const int raw = std::system(command.c_str());
        const std::string output = ReadAll(dir / "out.txt");
        ASSERT_TRUE(WIFEXITED(raw)) << output;
        EXPECT_EQ(WEXITSTATUS(raw), 0) << output;
        for (const char* shot : {"1-loader", "2-cover", "3-title", "4-press", "5-game"})
            EXPECT_TRUE(fs::exists(shots / (std::string(shot) + ".png"))) << shot;
        // The game was saved when the script quit.
        EXPECT_NE(ReadAll(dir / "prefs" / "prefs.json").find("setting"), std::string::npos);
        fs::remove_all(dir);
    }
}

} // namespace
