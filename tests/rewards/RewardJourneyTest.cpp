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
        using nlohmann::json;
        const json missions = ProfileFile::TodaysMissions(4);
        ProfileFile::Write(dir / "prefs", {{"level", ProfileFile::LevelsClearedBefore(10)},
                                           {"ingame", ProfileFile::OnePourFromTheEnd(10)},
                                           {"dailyMission", missions},
                                           {"dailyFree", {{"rewardCount", 0}}},
                                           {"userData", {{"gem", 0}, {"lastLoginDate", "2030-03-10T00:00:00+09:00"}}}});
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
        "expect UIPopupDailyFree/Card/m_btnShowAds/m_textAds text \"Free Gems(1/3)\"\n"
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
        "expect UIPopupDailyFree/Card/m_btnShowAds/m_textAds text \"Free Gems(0/3)\"\n"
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

} // namespace
