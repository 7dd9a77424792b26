// Whole plays of the program with the script driver: the level 1 tutorial from a fresh profile,
// a resumed level with hidden balls, and a cleared level that survives the program being killed;
// the saved profile is read back after the run.
#include "GameScriptFixture.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST_F(GameScript, Level1TutorialIgnoresAWrongTapAndTheSixthTapCompletes)
{
    const std::string ball1 = "BottleItem1/m_transRoot/m_transRootBall/BallItem";
    PlayToBobbing(kToGame +
                  "expect UIPopupTutorial active true\n"
                  "expect UIPopupTutorial/m_imgHand active true\n"
                  // Step 0 expects bottle 0: a tap on bottle 1 leaves its top ball at rest.
                  "tap BottleItem1\n"
                  "wait 0.5\n"
                  "expect " + ball1 + " position 0,2.013\n"
                  "tap BottleItem0\nwait 0.5\n"
                  "tap BottleItem2\nwait 0.8\n"
                  "tap BottleItem1\nwait 0.5\n"
                  "expect " + ball1 + " position 0,3.858\n" // lifted to 3.15 above the ball root
                  "tap BottleItem0\nwait 0.8\n"
                  "expect BottleItem0/m_transRoot/m_objCap active true\n"
                  "tap BottleItem2\nwait 0.5\n"
                  "expect UIPopupTutorial active true\n"
                  "tap BottleItem1\nwait 0.8\n"
                  "expect UIPopupTutorial active false\n"
                  "expect BottleItem1/m_transRoot/m_objCap active true\n",
                  3);
}

// Undo in the middle of the level 1 tutorial: the tutorial goes back to the first pour, the hand
// points at bottle 0 again, and its six taps still finish the level.
TEST_F(GameScript, Level1TutorialAfterAnUndoStillFinishesTheLevel)
{
    PlayToBobbing(kToGame +
                  "tap BottleItem0\nwait 0.5\ntap BottleItem2\nwait 0.8\n"
                  "tap m_btnUndo\nwait 1\n"
                  "expect UIPopupTutorial active true\n"
                  "expect BottleItem2/m_transRoot/m_transRootBall/BallItem exists false\n"
                  // The rest of the script as it stood before the undo is refused now.
                  "tap BottleItem1\nwait 0.5\n"
                  "expect BottleItem1/m_transRoot/m_transRootBall/BallItem position 0,2.013\n"
                  "tap BottleItem0\nwait 0.5\ntap BottleItem2\nwait 0.8\n"
                  "tap BottleItem1\nwait 0.5\ntap BottleItem0\nwait 0.8\n"
                  "tap BottleItem2\nwait 0.5\ntap BottleItem1\nwait 0.8\n"
                  "expect UIPopupTutorial active false\n"
                  "expect BottleItem0/m_transRoot/m_objCap active true\n"
                  "expect BottleItem1/m_transRoot/m_objCap active true\n",
                  3);
}

TEST_F(GameScript, ACompletedLevelGoesOnToTheNextAndTheBackKeyPauses)
{
    const int status = Run(kToGame +
                           "expect m_textLevelValue text 1\n"
                           "tap BottleItem0\nwait 0.5\ntap BottleItem2\nwait 0.8\n"
                           "tap BottleItem1\nwait 0.5\ntap BottleItem0\nwait 0.8\n"
                           "tap BottleItem2\nwait 0.5\ntap BottleItem1\nwait 0.8\n"
                           // A tap on the finished board changes nothing.
                           "tap BottleItem0\nwait 0.5\n"
                           "expect BottleItem0/m_transRoot/m_objCap active true\n"
                           // The clear banner, then the result popup, whose Next goes on.
                           "wait 7\n"
                           "expect UIPopupResult active true\n"
                           "expect UIPopupResult/Card/m_canvasGroupButtons/m_btnNext active true\n"
                           "tap m_btnNext\nwait 2\n"
                           "expect SceneGame active true\n"
                           "expect m_textLevelValue text 2\n"
                           "expect UIPopupTutorial active true\n"
                           // The tutorial popup on top keeps the back key to itself.
                           "back\nwait 0.6\n"
                           "expect UIPopupPause exists false\n"
                           "tap BottleItem0\nwait 0.5\ntap BottleItem2\nwait 0.8\n"
                           "tap BottleItem1\nwait 0.5\ntap BottleItem0\nwait 0.8\n"
                           "tap BottleItem1\nwait 0.5\ntap BottleItem2\nwait 0.8\n"
                           "wait 7\n"
                           "tap m_btnNext\nwait 2\n"
                           "expect m_textLevelValue text 3\n"
                           "back\nwait 0.6\n"
                           "expect UIPopupPause active true\n"
                           "back\nwait 0.6\n"
                           "expect UIPopupPause active false\n"
                           "quit\n");
    ASSERT_EQ(status, 0) << m_output;
}

// The loop of the game through real taps: level 1, its result, Next, level 2, Home, the title's
// standing, and the level list from the pause popup of the next game.
TEST_F(GameScript, ResultNextHomeTitleStandingAndTheLevelListFromThePause)
{
    const int status = Run(kToGame +
                           "tap BottleItem0\nwait 0.5\ntap BottleItem2\nwait 0.8\n"
                           "tap BottleItem1\nwait 0.5\ntap BottleItem0\nwait 0.8\n"
                           "tap BottleItem2\nwait 0.5\ntap BottleItem1\nwait 0.8\n"
                           // The bottles bob, then the banner shows.
                           "wait 1.1\n"
                           "expect UIPopupClear active true\n"
                           "expect UIPopupClear/Card/m_textLevel text \"Level 1\"\n"
                           "wait 1.8\n"
                           "expect UIPopupClear active false\n"
                           "expect UIPopupResult active true\n"
                           "expect UIPopupResult/Card/m_textLevel text \"Level 1\"\n"
                           "expect UIPopupResult/Card/m_canvasGroupButtons/m_btnNext active false\n"
                           "wait 4\n"
                           "expect UIPopupResult/Card/m_canvasGroupButtons/m_btnNext active true\n"
                           "expect UIPopupResult/Card/m_canvasGroupClearReward/m_levelBonus/m_textLevelBonusCount text \"Level 1/10\"\n"
                           "expect UIPopupResult/SafeArea/m_transRootUIGem/UIGem active true\n"
                           "tap m_btnNext\nwait 2\n"
                           "expect m_textLevelValue text 2\n"
                           "tap BottleItem0\nwait 0.5\ntap BottleItem2\nwait 0.8\n"
                           "tap BottleItem1\nwait 0.5\ntap BottleItem0\nwait 0.8\n"
                           "tap BottleItem1\nwait 0.5\ntap BottleItem2\nwait 0.8\n"
                           "wait 7\n"
                           "expect UIPopupResult/Card/m_textLevel text \"Level 2\"\n"
                           "tap m_btnHome\nwait 2\n"
                           "expect SceneTitle active true\n"
                           "expect m_textLastOpenLevel text \"Level 2\"\n"
                           "expect SceneTitle/SafeArea/m_transRootUIGem/UIGem active true\n"
                           // The title ignores the back key.
                           "back\nwait 0.5\n"
                           "expect SceneTitle active true\n"
                           "tap m_btnPlay\nwait 2\n"
                           "expect m_textLevelValue text 3\n"
                           "tap m_btnPause\nwait 0.8\n"
                           "tap m_btnLevel\nwait 0.5\n"
                           "expect UIPopupLevelList active true\n"
                           "expect UIPopupLevelList/Card/m_textTitle text Level\n"
                           "back\nwait 0.3\n"
                           "expect UIPopupLevelList active false\n"
                           "expect UIPopupPause active true\n"
                           "quit\n");
    ASSERT_EQ(status, 0) << m_output;
}

// A phone may kill the game at any moment without a pause first: once the next level shows, the
// cleared one is already on disk. The program is killed while it still runs its script.
TEST_F(GameScript, AClearedLevelIsOnDiskRightAfterTheClear)
{
    // Level 1 is cleared by its last pour, or skipped through a rewarded advertisement; once the
    // clear is recorded the script leaves a mark and idles, still on level 1, and the program is
    // killed the moment the mark appears.
    struct Case {
        const char* name;
        std::string clear;
        const char* options;
    };
    const Case cases[] = {
        {"the last pour", "tap BottleItem0\nwait 0.5\ntap BottleItem2\nwait 0.8\n"
                          "tap BottleItem1\nwait 0.5\ntap BottleItem0\nwait 0.8\n"
                          "tap BottleItem2\nwait 0.5\ntap BottleItem1\nwait 0.8\n",
         ""},
        {"a skip", "tap m_btnSkip\nwait 1\nexpect AdScreen/m_objFullScreen active true\nwait 11\n"
                   "tap AdScreen/m_objFullScreen/m_btnClose\nwait 0.2\n",
         "--seed 1"}, // an advertisement is filled under this seed
    };
    const fs::path mark = m_dir / "cleared.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_dir / "prefs");
        fs::create_directories(m_dir / "prefs");
        fs::remove(mark);
        const std::string command =
            Command(kToGame + c.clear + "expect m_textLevelValue text 1\ndump " + mark.string() + "\nwait 100000\nquit\n",
                    c.options);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        bool marked = false, exited = false;
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!marked && !exited && std::chrono::steady_clock::now() < deadline) {
            marked = fs::exists(mark);
            exited = waitpid(child, &status, WNOHANG) == child;
            if (!marked && !exited)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!exited) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
        ASSERT_TRUE(marked) << "the program ended or stalled before the clear:\n" << ReadAll(m_dir / "output.txt");

        // Level 1 is cleared on disk, and the profile counts the clear.
        const auto store = nlohmann::json::parse(ReadAll(m_dir / "prefs" / "prefs.json"), nullptr, false);
        ASSERT_TRUE(store.is_object()) << "prefs.json is whole";
        const auto levels = nlohmann::json::parse(store.value("level", std::string()), nullptr, false);
        const auto user = nlohmann::json::parse(store.value("userData", std::string()), nullptr, false);
        ASSERT_TRUE(levels.is_array());
        ASSERT_TRUE(user.is_object());
        bool cleared = false;
        for (const auto& record : levels)
            cleared = cleared || (record.value("level", 0) == 1 && record.value("state", 0) == 2);
        EXPECT_TRUE(cleared) << store.dump();
        EXPECT_EQ(user.value("clearLevel", 0), 1);
    }
}

TEST_F(GameScript, ResumedLevelWithHiddenBallsRevealsThemAndCompletes)
{
    // Level 7 in progress with the extra bottle in use (so it survives the restart):
    //   0: 2h 3 3 -   1: 3h 3 - -   2: 2 2 2 -   3: - - - - (extra)
    nlohmann::json ingame = {{"m_level", 7}, {"m_isPlaying", true}, {"m_isReset", false}, {"m_isAddBottle", true}, {"m_playTime", 4.0}};
    auto ball = [](int color, bool hide, int index) { return nlohmann::json{{"color", color}, {"isHide", hide}, {"index", index}}; };
    auto bottle = [](std::vector<nlohmann::json> balls) {
        while (balls.size() < 4)
            balls.push_back(nullptr);
        return nlohmann::json{{"m_isComplete", false}, {"m_arrayBall", balls}};
    };
    ingame["m_listBottleData"] = {bottle({ball(2, true, 0), ball(3, false, 1), ball(3, false, 2)}),
                                  bottle({ball(3, true, 0), ball(3, false, 1)}),
                                  bottle({ball(2, false, 0), ball(2, false, 1), ball(2, false, 2)}), bottle({})};
    ingame["m_listMoveData"] = nlohmann::json::array();
    std::ofstream(m_dir / "prefs" / "prefs.json") << nlohmann::json{{"ingame", ingame.dump()}}.dump();

    const std::string balls0 = "BottleItem0/m_transRoot/m_transRootBall/BallItem";
    const std::string balls1 = "BottleItem1/m_transRoot/m_transRootBall/BallItem";
    PlayToBobbing(kToGame +
                  "expect " + balls0 + "/m_objHide active true\n"
                  "expect " + balls1 + "/m_objHide active true\n"
                  "expect UIPopupTutorial exists false\n"
                  // 0 -> 1: both 3s go over, bottle 1 completes (its hidden 3 shows), bottle 0's 2 shows.
                  "tap BottleItem0\nwait 0.3\ntap BottleItem1\nwait 1\n"
                  "expect BottleItem1/m_transRoot/m_objCap active true\n"
                  "expect " + balls1 + "/m_objHide active false\n"
                  "expect " + balls0 + "/m_objHide active false\n"
                  "expect " + balls0 + "/m_spriteRendererBall active true\n"
                  "expect " + balls0 + "/m_spriteRendererBall sprite ball/ball3\n"
                  // 0 -> 2 completes the level.
                  "tap BottleItem0\nwait 0.3\ntap BottleItem2\nwait 1\n"
                  "expect BottleItem2/m_transRoot/m_objCap active true\n",
                  4);
}

TEST_F(GameScript, AutoplayCompletesLevelsFromTheTitle)
{
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software '" + kProgram +
                                "' --headless --fixed-dt 0.05 --seed 3 --autoplay 4 --screenshot-dir '" + (m_dir / "shots").string() + "' --pref-dir '" + (m_dir / "prefs").string() +
                                "' > '" + (m_dir / "output.txt").string() + "' 2>&1";
    const int raw = std::system(command.c_str());
    m_output = ReadAll(m_dir / "output.txt");
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0) << m_output;
    for (int level = 1; level <= 4; ++level)
        EXPECT_NE(m_output.find("Autoplay: level " + std::to_string(level) + " completed"), std::string::npos) << m_output;
    EXPECT_NE(m_output.find("Autoplay: all 4 levels completed"), std::string::npos) << m_output;
    for (const char* shot : {"level_0001.png", "level_0004.png"})
        EXPECT_TRUE(fs::exists(m_dir / "shots" / shot)) << shot;
}

// Three balls of colour 1 on top of bottle 0, an empty bottle 1, and the extra bottle 3.
const Rows kBackAndForth = {{2, 1, 1, 1}, {}, {1, 2, 2, 2}, {}};

// A pour into a bottle and, 0.1 s later, a pour straight back out of it: both end, the board comes
// to rest, and the saved history undoes to the board the game started from.
TEST_F(GameScript, QuickTapsBackAndForthComeToRest)
{
    WriteLevel7(kBackAndForth);
    const std::string first = (m_dir / "first.json").string(), second = (m_dir / "second.json").string();
    const int status = Run(kToGame +
                           "tap BottleItem0\ntap BottleItem1\n" // three balls start over to bottle 1
                           "tap BottleItem1\ntap BottleItem0\n" // and straight back while they fly
                           "wait 3\n"
                           "dump " + first + "\n"
                           "wait 0.26\n"
                           "dump " + second + "\n"
                           "quit\n",
                           "--fixed-dt 0.02"); // a tap takes two frames: both taps fall within 0.1 s
    ASSERT_EQ(status, 0) << m_output;

    // At rest: no ball moves between the two dumps (a quarter second apart, out of step with the
    // 0.1 s of a pour).
    auto balls = [](const std::string& path) {
        std::vector<std::pair<std::string, std::vector<float>>> found;
        const auto dump = nlohmann::json::parse(ReadAll(path));
        for (const auto& object : dump.at("objects")) {
            const auto name = object.at("path").get<std::string>();
            if (name.ends_with("/BallItem"))
                found.emplace_back(name, object.at("position").get<std::vector<float>>());
        }
        std::sort(found.begin(), found.end());
        return found;
    };
    const auto before = balls(first), after = balls(second);
    EXPECT_EQ(before.size(), 8u);
    EXPECT_EQ(before, after);

    const auto saved = StoredIngame(nlohmann::json::parse(ReadAll(m_dir / "prefs" / "prefs.json"), nullptr, false));
    ASSERT_TRUE(saved.is_object());
    EXPECT_LE(saved.at("m_listMoveData").size(), 2u) << saved.at("m_listMoveData").dump();
    EXPECT_EQ(UndoStoredHistory(saved), kBackAndForth) << saved.dump();
}

// A phone that sends the game to the background while a pour runs may kill it there: the store
// written on the way to the background already holds that pour in the history, so undoing the
// stored history on the stored board gives the board the level was at.
TEST_F(GameScript, TheStoreWrittenOnPauseHoldsTheRunningPour)
{
    WriteLevel7(kBackAndForth);
    const auto stored = RunUntilStored(kToGame +
                                           "tap BottleItem0\ntap BottleItem1\n" // three balls start over to bottle 1
                                           "pause\n"
                                           "wait 100000\n"
                                           "quit\n",
                                       [](const nlohmann::json& store) {
                                           const auto ingame = StoredIngame(store);
                                           return ingame.is_object() && StoredColours(ingame) != kBackAndForth;
                                       });
    const auto saved = StoredIngame(stored);
    ASSERT_TRUE(saved.is_object()) << "no poured board was saved\n" << m_output;
    EXPECT_EQ(StoredColours(saved), (Rows{{2}, {1, 1, 1}, {1, 2, 2, 2}, {}}));
    EXPECT_EQ(UndoStoredHistory(saved), kBackAndForth) << saved.dump();
}

} // namespace
