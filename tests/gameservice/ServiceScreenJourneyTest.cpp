// The game service's screens in the real program: they cover the game as a full-screen
// advertisement does (the game saves on the way, and the next real absence shows the return
// interstitial); requests still waiting at quit reach the service's store; a double tap on Ranking
// opens one board; a sign-in puts the player's best on the board at once; the board's tab leads to
// the achievements, each with its state, in the game's language; the board lies over the
// advertisement banner as a full-screen advertisement does.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../app/ProgramRun.h"
#include "engine/backend/PngFile.h"
#include "../support/ProfileFile.h"

namespace {

class ServiceScreenJourneyTest : public ProgramRun {
protected:
    // Levels 1-9 cleared, level 10 one pour from its end.
    void WriteProfile()
    {
        ProfileFile::Write(dir / "prefs", {{"level", ProfileFile::LevelsClearedBefore(10)},
                                           {"ingame", ProfileFile::OnePourFromTheEnd(10)}});
    }
    nlohmann::json Store() const
    {
        return nlohmann::json::parse(ReadAll(P("prefs/gameservice/store.json")), nullptr, false);
    }
    // The player's score on the game's board in the service's store, or -1.
    int64_t PlayersScore() const
    {
        const auto store = Store();
        if (!store.is_object() || !store.contains("player") || !store["player"].is_object())
            return -1;
        const std::string id = store["player"].value("id", "");
        if (!store.contains("leaderboards"))
            return -1;
        for (const auto& [board, scores] : store["leaderboards"].items())
            for (const auto& score : scores)
                if (score.value("playerId", "") == id)
                    return score.value("score", int64_t{-1});
        return -1;
    }
    // The advertisement banner, loaded and shown, lies under the service's dimmed backdrop as
    // under a full-screen advertisement: its light frame and words show through only darkened.
    static void ExpectBannerDimmed(const nlohmann::json& dump, const std::string& shot)
    {
        std::vector<float> rect;
        for (const auto& object : dump.at("objects"))
            if (object.at("path").get<std::string>().ends_with("AdScreen/SafeArea/m_objBanner") && object.value("active", false))
                rect = object.at("rect").get<std::vector<float>>();
        ASSERT_EQ(rect.size(), 4u) << "the banner is on screen under the board";
        const auto picture = Engine::PngFile::Load(shot);
        ASSERT_TRUE(picture) << shot;
        int brightest = 0;
        for (int y = std::max(0, static_cast<int>(rect[1])); y < std::min(picture->height, static_cast<int>(rect[3])); ++y)
            for (int x = std::max(0, static_cast<int>(rect[0])); x < std::min(picture->width, static_cast<int>(rect[2])); ++x) {
                const std::uint32_t p = picture->pixels[static_cast<std::size_t>(y) * picture->width + x];
                brightest = std::max({brightest, static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)});
            }
        // The backdrop lets 15 % through: white words under it stay below this.
        EXPECT_LT(brightest, 80) << "the banner is drawn over the board (" << shot << ")";
    }
    // Lines that sign in through the title's Ranking button and close the board it opens.
    static std::string SignInFromTheTitle()
    {
        return "tap m_btnRank\nwait 0.5\n"
               "tap m_btnSignIn\nwait 1.5\n"
               "expect m_objLeaderboard active true\n";
    }
};

TEST_F(ServiceScreenJourneyTest, ASignInPutsTheBestOnTheBoardAndADoubleTapOpensOneBoard)
{
    WriteProfile();
    const std::string shot = std::string(BALLPOUR_BINARY_DIR) + "/screenshots/gameservice-board-over-banner.png";
    const std::string script = "wait 3\n" + SignInFromTheTitle() +
                               "dump " + P("board.json") + "\n"
                               // The title's banner has loaded by now: the board lies over it too.
                               "wait 4\n"
                               "screenshot " + shot + "\n"
                               "dump " + P("covered.json") + "\n"
                               "quit\n";
    EXPECT_EQ(Run(script, "--window 720x1280 --seed 1 --locale en_US"), 0) << output;
    ExpectBannerDimmed(nlohmann::json::parse(ReadAll(P("covered.json"))), shot);
    EXPECT_EQ(PlayersScore(), 9) << ReadAll(P("prefs/gameservice/store.json"));
    // The board shown right after the sign-in already held the player's row.
    const auto board = nlohmann::json::parse(ReadAll(P("board.json")));
    bool mine = false;
    for (const auto& object : board.at("objects"))
        mine = mine || object.value("text", "").find("(You)") != std::string::npos;
    EXPECT_TRUE(mine);

    // A later start signs the known player in without a card, so the title takes a second tap
    // before the board is up: still one board, and closing it shows the title.
    const std::string twice = "wait 3\n"
                              "tap m_btnRank\ntap m_btnRank\nwait 1.5\n"
                              "expect m_objLeaderboard active true\n"
                              "tap m_btnCloseLeaderboard\nwait 1.5\n"
                              "expect m_objLeaderboard active false\n"
                              "quit\n";
    EXPECT_EQ(Run(twice, "--seed 1 --locale en_US"), 0) << output;
}

TEST_F(ServiceScreenJourneyTest, TheScreensCoverTheGameAndTheNextAbsenceShowsTheInterstitial)
{
    WriteProfile();
    const std::string script = "wait 3\n"
                               // The card covers the game: it saves, so a kill behind it keeps
                               // what was changed before (the sound switched off in the pause menu).
                               "tap m_btnPlay\nwait 2.5\n"
                               "tap m_btnPause\nwait 0.8\n"
                               "tap m_btnSound\nwait 0.3\n"
                               "tap m_btnBackup\nwait 1\n"
                               "expect m_btnSignIn active true\n"
                               "kill\n";
    ASSERT_EQ(Run(script, "--seed 1 --locale en_US"), 9) << output;
    const auto setting = ProfileFile::ReadEntry(dir / "prefs", "setting");
    EXPECT_TRUE(setting.is_object() && !setting.value("EnableSound", true)) << ReadAll(P("prefs/prefs.json"));

    // Coming back from the board is a return from the background: the next real absence of
    // more than ten seconds shows the return interstitial.
    std::filesystem::remove_all(dir / "prefs");
    WriteProfile();
    const std::string absence = "wait 3\n" + SignInFromTheTitle() +
                                "tap m_btnCloseLeaderboard\nwait 1\n"
                                "expect AdScreen/m_objFullScreen active false\n"
                                "pause\nwait 11\nresume\nwait 1\n"
                                "expect AdScreen/m_objFullScreen active true\n"
                                "quit\n";
    EXPECT_EQ(Run(absence, "--seed 1 --locale en_US"), 0) << output;
}

TEST_F(ServiceScreenJourneyTest, AQuitRightAfterAClearKeepsTheScoreAndTheAchievement)
{
    WriteProfile();
    const std::string script = "wait 3\n" + SignInFromTheTitle() +
                               "tap m_btnCloseLeaderboard\nwait 0.5\n"
                               "tap m_btnPlay\nwait 2.5\n"
                               "tap BottleItem0\nwait 0.3\ntap BottleItem1\n"
                               // The pour clears the level; a frame later the window is closed,
                               // before the service has answered.
                               "frames 1\n"
                               "quit\n";
    ASSERT_EQ(Run(script, "--seed 1 --locale en_US"), 0) << output;
    bool cleared = false;
    for (const auto& level : ProfileFile::ReadEntry(dir / "prefs", "level"))
        cleared = cleared || (level.value("level", 0) == 10 && level.value("state", 0) == 2);
    ASSERT_TRUE(cleared) << "level 10 was cleared before the quit";
    EXPECT_EQ(PlayersScore(), 10) << ReadAll(P("prefs/gameservice/store.json"));
    const std::string store = ReadAll(P("prefs/gameservice/store.json"));
    EXPECT_NE(store.find("ballpour.achievement.level10"), std::string::npos) << store;
}

TEST_F(ServiceScreenJourneyTest, TheBoardsTabListsTheAchievementsWithTheirStateInTheGamesLanguage)
{
    struct Language {
        const char* locale;
        const char* tab;    // the achievements tab
        const char* locked; // the state of an achievement not reached
        const char* count;  // the count line: one of the table's achievements is unlocked
    };
    const Language languages[] = {
        {"en_US", "Achievements", "Locked", "1 of "},
        {"de_DE", "Erfolge", "Gesperrt", "1 von "},
        {"ja_JP", "実績", "未解除", "中1個解除"},
    };
    for (const Language& language : languages) {
        SCOPED_TRACE(language.locale);
        std::filesystem::remove_all(dir / "prefs");
        // Levels 1-9 cleared: the achievement of level 5 is reached, that of level 10 is not.
        ProfileFile::Write(dir / "prefs", {{"level", ProfileFile::LevelsClearedBefore(10)}});
        // The European consent given already (an integer entry beside the records).
        auto store = nlohmann::json::parse(ReadAll(P("prefs/prefs.json")));
        store["TermEU"] = 1;
        std::ofstream(P("prefs/prefs.json")) << store.dump();
        const std::string shots = std::string(BALLPOUR_BINARY_DIR) + "/screenshots/gameservice-achievements-" + language.locale;
        const std::string script = "wait 3\n" + SignInFromTheTitle() +
                                   "expect m_txtTabAchievements text " + language.tab + "\n"
                                   "tap m_btnTabAchievements\nwait 0.5\n"
                                   "expect m_objAchievements active true\n"
                                   "expect m_objLeaderboard active false\n"
                                   "screenshot " + shots + ".png\n"
                                   "dump " + P("list.json") + "\n"
                                   "tap m_btnTabLeaderboard\nwait 0.5\n"
                                   "expect m_objLeaderboard active true\n"
                                   "expect m_objAchievements active false\n"
                                   "tap m_btnCloseLeaderboard\nwait 0.5\n"
                                   "expect m_objTabs active false\n"
                                   "quit\n";
        ASSERT_EQ(Run(script, std::string("--window 720x1280 --seed 1 --locale ") + language.locale), 0) << output;
        const auto list = nlohmann::json::parse(ReadAll(P("list.json")));
        int locked = 0;
        bool dated = false;
        std::string count;
        for (const auto& object : list.at("objects")) {
            const std::string path = object.at("path");
            if (!object.value("active", false) || path.find("m_objAchievements") == std::string::npos)
                continue;
            const std::string text = object.value("text", "");
            locked += path.ends_with("m_txtValue") && text == language.locked ? 1 : 0;
            dated = dated || (path.ends_with("m_txtValue") && text.size() == 10 && text[4] == '-');
            if (path.ends_with("m_txtAchievementsCount"))
                count = text;
        }
        EXPECT_GT(locked, 3) << "the rows not reached say so";
        EXPECT_TRUE(dated) << "the reached one shows the day it was unlocked";
        EXPECT_NE(count.find(language.count), std::string::npos) << count;
    }
}

} // namespace
