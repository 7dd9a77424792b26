#pragma once
// Plays of the program itself with the script driver, each in its own folder with a fresh
// preference directory; the output is kept for the failure message.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <chrono>
#include <signal.h>
#include <thread>
#include <functional>
#include <algorithm>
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

using Rows = std::vector<std::vector<int>>;

// The saved game in progress of a preference store, or null when there is none.
inline nlohmann::json StoredIngame(const nlohmann::json& store)
{
    if (!store.is_object() || !store.contains("ingame") || !store["ingame"].is_string())
        return nullptr;
    const auto ingame = nlohmann::json::parse(store["ingame"].get<std::string>(), nullptr, false);
    return ingame.is_object() ? ingame : nullptr;
}

// The colours of a stored board, bottle by bottle from the bottom (empty slots left out).
inline Rows StoredColours(const nlohmann::json& ingame)
{
    Rows rows;
    for (const auto& bottle : ingame.at("m_listBottleData")) {
        rows.emplace_back();
        for (const auto& ball : bottle.at("m_arrayBall"))
            if (ball.is_object())
                rows.back().push_back(ball.at("color").get<int>());
    }
    return rows;
}

// The stored board with its stored history undone, last record first; empty when a record
// cannot be undone (a bottle without the balls it should give back).
inline Rows UndoStoredHistory(const nlohmann::json& ingame)
{
    Rows rows = StoredColours(ingame);
    const auto& moves = ingame.at("m_listMoveData");
    for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
        const auto from = it->at("from").get<std::size_t>(), to = it->at("to").get<std::size_t>();
        for (int i = 0; i < it->at("count").get<int>(); ++i) {
            if (to >= rows.size() || from >= rows.size() || rows[to].empty() || rows[from].size() >= 4)
                return {};
            rows[from].push_back(rows[to].back());
            rows[to].pop_back();
        }
    }
    return rows;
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

    // Plays `script`, which ends with a cleared level, then checks the bottles bob.
    void PlayToBobbing(const std::string& script, int bottles)
    {
        ASSERT_EQ(Run(script + "wait 1.6\ndump " + DumpPath() + "\nquit\n"), 0) << m_output;
        ExpectBobbing(bottles);
    }

    // Level 7 in progress with the extra bottle in use (so that it survives the restart), holding
    // `rows` (colours from the bottom) and no history.
    void WriteLevel7(const Rows& rows) const
    {
        nlohmann::json ingame = {{"m_level", 7}, {"m_isPlaying", true}, {"m_isReset", false}, {"m_isAddBottle", true}, {"m_playTime", 4.0}};
        ingame["m_listBottleData"] = nlohmann::json::array();
        for (const auto& row : rows) {
            nlohmann::json balls = nlohmann::json::array();
            for (std::size_t i = 0; i < 4; ++i)
                balls.push_back(i < row.size() ? nlohmann::json{{"color", row[i]}, {"isHide", false}, {"index", i}} : nlohmann::json());
            ingame["m_listBottleData"].push_back({{"m_isComplete", false}, {"m_arrayBall", balls}});
        }
        ingame["m_listMoveData"] = nlohmann::json::array();
        std::ofstream(m_dir / "prefs" / "prefs.json") << nlohmann::json{{"ingame", ingame.dump()}}.dump();
    }

    // Plays `script` in a child process and watches the preference file until `isStored` holds
    // for what it reads (a JSON object, or null while there is none), then kills the program
    // while it still runs, as a phone may. Returns the store that satisfied the check, or null.
    nlohmann::json RunUntilStored(const std::string& script, const std::function<bool(const nlohmann::json&)>& isStored)
    {
        const std::string command = Command(script);
        const pid_t child = fork();
        if (child < 0) {
            ADD_FAILURE() << "fork failed";
            return nullptr;
        }
        if (child == 0) {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        nlohmann::json stored;
        bool exited = false;
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (stored.is_null() && !exited && std::chrono::steady_clock::now() < deadline) {
            const auto store = nlohmann::json::parse(ReadAll(m_dir / "prefs" / "prefs.json"), nullptr, false);
            if (store.is_object() && isStored(store))
                stored = store;
            exited = waitpid(child, &status, WNOHANG) == child;
            if (stored.is_null() && !exited)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!exited) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
        m_output = ReadAll(m_dir / "output.txt");
        EXPECT_FALSE(exited) << "the program ended before it was killed:\n" << m_output;
        return stored;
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
using GameScriptSupport::Rows;
using GameScriptSupport::StoredColours;
using GameScriptSupport::StoredIngame;
using GameScriptSupport::UndoStoredHistory;
