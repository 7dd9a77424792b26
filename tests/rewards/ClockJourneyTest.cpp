// A clock set wrong once, then back, through the real program and the script's `clock`: the
// daily free reward is claimed on the real day after the wrong one, and the next real midnight
// starts a new day again (a stored day change later than today is set back to today).
#include <nlohmann/json.hpp>

#include "../app/ProgramRun.h"
#include "../support/ProfileFile.h"

namespace {

class ClockJourneyTest : public ProgramRun {
protected:
    // The day is 2030-03-10 in Tokyo; no free reward taken yet.
    void WriteProfile()
    {
        ProfileFile::Write(dir / "prefs", {{"level", ProfileFile::LevelsClearedBefore(3)},
                                           {"dailyFree", {{"rewardCount", 0}}},
                                           {"userData", {{"gem", 0}, {"clearLevel", 2}, {"lastLoginDate", "2030-03-10T00:00:00+09:00"}}}});
    }
    static std::string FreeGems(int taken)
    {
        return "expect UIPopupDailyFree/Card/m_btnShowAds/m_textAds text \"Free Gems (" + std::to_string(taken) + "/3)\"\n";
    }
    static std::string OpenDailyFree() { return "tap m_btnDailyFree\nwait 0.8\nexpect UIPopupDailyFree active true\n"; }
    static std::string CloseDailyFree() { return "tap UIPopupDailyFree/Card/m_btnClose\nwait 0.8\n"; }
    static std::string WatchAd()
    {
        return "tap m_btnShowAds\nwait 1\nexpect AdScreen/m_objFullScreen active true\nwait 11\n"
               "tap AdScreen/m_objFullScreen/m_btnClose\nwait 3\n";
    }
};

TEST_F(ClockJourneyTest, AClockSetWrongAndBackDoesNotLockTheNextRealDay)
{
    struct Case {
        const char* name;
        const char* wrong;
    };
    // Ahead: the return finds a later stored day. 1970: the wrong clock itself does.
    const Case cases[] = {
        {"a year ahead", "2031-03-10T12:00:00+09:00"},
        {"a day ahead", "2030-03-11T12:00:00+09:00"},
        {"1970", "1970-01-01T12:00:00+09:00"},
        {"9999", "9999-12-31T12:00:00+09:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir / "prefs");
        WriteProfile();
        const std::string script =
            "clock 2030-03-10T12:00:00+09:00\n"
            "wait 2.5\n"
            "expect SceneTitle active true\n"
            // The clock set wrong: the popup's day check runs on it.
            "clock " + std::string(c.wrong) + "\n" + OpenDailyFree() + CloseDailyFree() +
            // Back on the real day, just before its midnight: one reward taken; the same day does
            // not start again.
            "clock 2030-03-10T23:59:40+09:00\n" + OpenDailyFree() + WatchAd() + FreeGems(1) + CloseDailyFree() +
            OpenDailyFree() + FreeGems(1) + CloseDailyFree() +
            // Over the midnight: a new day, whatever the wrong clock stored.
            "clock 2030-03-11T00:00:05+09:00\n" + OpenDailyFree() + FreeGems(0) + CloseDailyFree() + "quit\n";
        ASSERT_EQ(Run(script, "--seed 2 --locale en_US"), 0) << output;
        EXPECT_NE(output.find("is later than today"), std::string::npos) << output;
        const auto user = ProfileFile::ReadEntry(dir / "prefs", "userData");
        EXPECT_EQ(user.value("lastLoginDate", ""), "2030-03-11T00:00:00+09:00") << user.dump();
        EXPECT_EQ(ProfileFile::ReadEntry(dir / "prefs", "dailyFree").value("rewardCount", -1), 0);
    }
}

} // namespace
