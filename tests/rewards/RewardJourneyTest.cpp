// The daily rewards through the real program and real taps: the first daily free gems from the
// title, level 10's first clear reaching the pass (both of its rewards claimed from the popup the
// result opens), the level-clear mission finished and claimed in the game, then the clock moved to
// the next day renews the day's records.
#include <nlohmann/json.hpp>

#include "../app/ProgramRun.h"
#include "../support/ProfileFile.h"

namespace {

class RewardJourneyTest : public ProgramRun {
protected:
    // Levels 1-9 cleared and level 10 one pour from its end; today's missions with four of five
    // level clears done; no gems. The day is 2030-03-10 in Tokyo.
    void WriteProfile()
    {
        ProfileFile::Write(dir / "prefs", {{"level", ProfileFile::LevelsClearedBefore(10)},
                                           {"ingame", ProfileFile::OnePourFromTheEnd(10)},
                                           {"dailyMission", Missions(4, 0)},
                                           {"dailyFree", {{"rewardCount", 0}}},
                                           {"userData", {{"gem", 0}, {"lastLoginDate", "2030-03-10T00:00:00+09:00"}}}});
    }

    // Today's five missions: the first (five level clears) with `complete` done and `state`
    // (0 running, 1 ready to claim), the others untouched.
    static nlohmann::json Missions(int complete, int state)
    {
        nlohmann::json missions = nlohmann::json::array({{{"index", 0}, {"complete", complete}, {"state", state}}});
        for (int index = 1; index < 5; ++index)
            missions.push_back({{"index", index}, {"complete", 0}, {"state", 0}});
        return missions;
    }

    nlohmann::json SavedEntry(const std::string& key) const { return ProfileFile::ReadEntry(dir / "prefs", key); }

    // Watches the rewarded advertisement just asked for to its end and closes it.
    static std::string WatchAd()
    {
        return "wait 1\n"
               "expect AdScreen/m_objFullScreen active true\n"
               "wait 11\n"
               "tap AdScreen/m_objFullScreen/m_btnClose\n"
               "wait 3\n";
    }
};

TEST_F(RewardJourneyTest, DailyFreePassAndMissionThenTheNextDay)
{
    WriteProfile();
    const std::string script =
        "clock 2030-03-10T09:00:00+09:00\n"
        "wait 2.5\n"
        "expect SceneTitle active true\n"
        "expect m_objAlertDailyFree active true\n"
        "expect m_objAlertPass active false\n"
        // The first daily free gems.
        "tap m_btnDailyFree\nwait 0.8\n"
        "expect UIPopupDailyFree active true\n"
        "tap m_btnShowAds\n" + WatchAd() +
        "expect UIPopupDailyFree/Card/m_btnShowAds/m_textAds text \"Free Gems (1/3)\"\n"
        "tap UIPopupDailyFree/Card/m_btnClose\nwait 0.8\n"
        // Level 10's first clear: the fifth level clear of the day, and the pass's first milestone,
        // whose popup the result's level-bonus gauge opens by itself.
        "tap m_btnPlay\nwait 2.5\n"
        "expect m_textLevelValue text 10\n"
        "tap BottleItem0\nwait 0.3\ntap BottleItem1\n"
        "wait 9\n"
        // The cap and the bottle that level 10 opens are announced over it, one after the other.
        "expect UIPopupNewSKin active true\n"
        "tap m_btnOK\nwait 0.8\n"
        "expect UIPopupNewSKin active true\n"
        "tap m_btnOK\nwait 0.8\n"
        "expect UIPopupNewSKin active false\n"
        "expect UIPopupPass active true\n"
        "expect UIPassItem0/m_imgLevelPad/m_objAlert active true\n"
        "tap UIPassItem0/m_btnFree\nwait 3\n"
        "expect UIPassItem0/m_btnFree/m_objFreeCheck active true\n"
        "tap UIPassItem0/m_btnAds\n" + WatchAd() +
        "expect UIPassItem0/m_btnAds/m_objPayCheck active true\n"
        "tap UIPopupPass/Card/m_btnClose\nwait 0.8\n"
        "tap m_btnNext\nwait 2.5\n"
        "expect m_textLevelValue text 11\n"
        // The level-clear mission is complete: claimed from the top bar's missions.
        "expect m_objAlertDailyMisison active true\n"
        "tap m_btnDailyMission\nwait 0.8\n"
        "expect UIPopupDailyMission active true\n"
        "expect UIDailyMissionItem0/m_btnReward/m_objAlertReward active true\n"
        "tap UIDailyMissionItem0/m_btnReward\nwait 3\n"
        "expect UIDailyMissionItem0/m_btnReward/m_objCheck active true\n"
        "tap UIPopupDailyMission/Card/m_btnClose\nwait 0.8\n"
        // The next morning: back on the title, the day's records are new.
        "clock 2030-03-11T08:00:00+09:00\n"
        "tap m_btnPause\nwait 0.8\n"
        "tap m_btnHome\nwait 0.6\n"
        "tap m_btnYes\nwait 2.5\n"
        "expect SceneTitle active true\n"
        "expect m_objAlertDailyFree active true\n"
        "tap m_btnDailyFree\nwait 0.8\n"
        "expect UIPopupDailyFree/Card/m_btnShowAds/m_textAds text \"Free Gems (0/3)\"\n"
        "quit\n";
    ASSERT_EQ(Run(script, "--seed 2 --locale en_US"), 0) << output;

    // Gems: 20 daily free, 20 + 50 from the pass, 30 from the mission.
    EXPECT_EQ(SavedEntry("userData").value("gem", -1), 120);
    EXPECT_EQ(SavedEntry("dailyFree").value("rewardCount", -1), 0);
    const auto passes = SavedEntry("pass");
    ASSERT_TRUE(passes.is_array() && !passes.empty());
    EXPECT_TRUE(passes[0].value("getFree", false) && passes[0].value("getPremium", false));
    const auto missions = SavedEntry("dailyMission");
    ASSERT_TRUE(missions.is_array());
    EXPECT_EQ(missions.size(), 5u);
    for (const auto& mission : missions) {
        EXPECT_EQ(mission.value("complete", -1), 0) << mission.dump();
        EXPECT_EQ(mission.value("state", -1), 0) << mission.dump();
    }
}

// Whatever a player earns is on disk within a second: after each reward below the program is
// killed 0.9 s later (nothing saved on the way out), and the preference file holds the reward.
TEST_F(RewardJourneyTest, RewardsSurviveAKillASecondLater)
{
    using nlohmann::json;
    const json noItems = json::array({{{"index", 0}, {"count", 0}, {"prevAddCount", 0}},
                                      {{"index", 1}, {"count", 0}, {"prevAddCount", 0}}});
    struct Reward {
        const char* name;
        int levelsCleared;
        std::string earn; // script lines from the title that earn the reward
        int gems;         // gems the reward is worth (earned or on their way to the counter)
        int undos;        // undo items it is worth
    };
    const Reward rewards[] = {
        {"daily gems", 9, "tap m_btnDailyFree\nwait 0.8\ntap m_btnShowAds\n" + WatchAd().substr(0, WatchAd().rfind("wait")), 20, 0},
        {"pass reward", 10, "tap m_btnPass\nwait 0.8\ntap UIPassItem0/m_btnFree\n", 20, 0},
        {"mission reward", 9, "tap m_btnPlay\nwait 2.5\ntap m_btnDailyMission\nwait 0.8\ntap UIDailyMissionItem0/m_btnReward\n", 30, 0},
        {"undo from a rewarded ad", 9, "tap m_btnPlay\nwait 2.5\ntap m_btnUndo\n" + WatchAd().substr(0, WatchAd().rfind("wait")), 0, 10},
    };
    for (const Reward& reward : rewards) {
        SCOPED_TRACE(reward.name);
        std::filesystem::remove_all(dir / "prefs");
        ProfileFile::Write(dir / "prefs", {{"level", ProfileFile::LevelsClearedBefore(reward.levelsCleared + 1)},
                                           {"ingame", ProfileFile::OnePourFromTheEnd(reward.levelsCleared + 1)},
                                           {"dailyMission", Missions(5, 1)},
                                           {"dailyFree", {{"rewardCount", 0}}},
                                           {"item", noItems},
                                           {"userData", {{"gem", 0}, {"lastLoginDate", "2030-03-10T00:00:00+09:00"}}}});
        const std::string script = "clock 2030-03-10T09:00:00+09:00\n"
                                   "wait 3\n" +
                                   reward.earn +
                                   "wait 0.9\n"
                                   "kill\n";
        ASSERT_EQ(Run(script, "--seed 2 --locale en_US"), 9) << output;
        const json user = SavedEntry("userData");
        EXPECT_EQ(user.value("gem", 0) + user.value("prevGem", 0), reward.gems) << user.dump();
        const json items = SavedEntry("item");
        ASSERT_TRUE(items.is_array() && items.size() == 2) << items.dump();
        EXPECT_EQ(items[1].value("count", 0) + items[1].value("prevAddCount", 0), reward.undos) << items.dump();
    }
}

} // namespace
