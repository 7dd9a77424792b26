#pragma once
// Plays of the program itself with the script driver, each in its own folder with a fresh
// preference directory; the output is kept for the failure message.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace GameScriptSupport {

inline const std::string kProgram = std::string(BALLPOUR_BINARY_DIR) + "/ballpour";

inline std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class GameScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() / ("ballpour-gamescene-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "prefs");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // The shell command that plays `script` (written to the test's folder) with its output kept.
    std::string Command(const std::string& script, const std::string& extra = "") const
    {
        std::ofstream(m_dir / "script.txt") << script;
        return "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software exec '" + kProgram +
               "' --headless --fixed-dt 0.05 --seed 3 --pref-dir '" + (m_dir / "prefs").string() + "' --script '" +
               (m_dir / "script.txt").string() + "' " + extra + " > '" + (m_dir / "output.txt").string() + "' 2>&1";
    }

    int Run(const std::string& script, const std::string& extra = "")
    {
        const int raw = std::system(Command(script, extra).c_str());
        m_output = ReadAll(m_dir / "output.txt");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    std::string DumpPath() const { return (m_dir / "end.json").string(); }

    // The world position of the object of that path in the dump the script wrote at its end.
    std::vector<float> DumpedPosition(const std::string& path) const
    {
        const auto dump = nlohmann::json::parse(ReadAll(DumpPath()));
        for (const auto& object : dump.at("objects"))
            if (object.at("path").get<std::string>() == path)
                return object.at("position").get<std::vector<float>>();
        ADD_FAILURE() << "no " << path << " in the dump";
        return {0, 0, 0};
    }

    // The bottles bob after the clear: each visual root has left its bottle's centre, and
    // neighbours move in opposite directions.
    void ExpectBobbing(int bottles) const
    {
        std::vector<float> offsets;
        for (int i = 0; i < bottles; ++i) {
            const std::string bottle = "SceneGame/GameManager/m_transRootBottle/BottleItem" + std::to_string(i);
            offsets.push_back(DumpedPosition(bottle + "/m_transRoot")[1] - DumpedPosition(bottle)[1]);
        }
        for (int i = 0; i + 1 < bottles; ++i) {
            EXPECT_NE(offsets[static_cast<std::size_t>(i)], 0.0f) << "bottle " << i;
            EXPECT_LT(offsets[static_cast<std::size_t>(i)] * offsets[static_cast<std::size_t>(i + 1)], 0.0f) << "bottles " << i;
        }
    }

    fs::path m_dir;
    std::string m_output;
};

// From the title, to the game scene, once the board has slid in.
inline const std::string kToGame = "wait 2.5\n"
                            "expect SceneTitle active true\n"
                            "tap m_btnPlay\n"
                            "wait 2\n"
                            "expect SceneGame active true\n";

} // namespace GameScriptSupport

using GameScriptSupport::GameScript;
using GameScriptSupport::ReadAll;
using GameScriptSupport::kToGame;
using GameScriptSupport::kProgram;
