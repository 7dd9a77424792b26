// Popups that cover each other, through the real program on a tall phone (1080 x 2400): the gem
// counter of the daily gems, the pass and the daily missions sits at its card's corner; while a
// claim's gems fly, the missions keep their dim backdrop (the HUD does not show through) and the
// gems land on the counter the player sees; the first mission row lies inside the list's clip.
#include <nlohmann/json.hpp>

#include <fstream>

#include "../app/ProgramRun.h"
#include "../support/ProfileFile.h"

namespace {

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool found = false;
};

class PopupCoverJourneyTest : public ProgramRun {
protected:
    // Today's level-clear mission is complete and not yet claimed.
    void WriteProfile()
    {
        using nlohmann::json;
        const json missions = ProfileFile::TodaysMissions(5);
        ProfileFile::Write(dir / "prefs", {{"dailyMission", missions},
                                           {"userData", {{"gem", 0}, {"lastLoginDate", "2030-03-10T00:00:00+09:00"}}}});
    }

    nlohmann::json Dump(const std::string& name) const
    {
        std::ifstream in(dir / name);
        return nlohmann::json::parse(in, nullptr, false);
    }
    // The screen rectangle of the active object at `path`.
    static Box RectOf(const nlohmann::json& dump, const std::string& path)
    {
        for (const auto& object : dump["objects"])
            if (object.value("path", "") == path && object.value("active", false) && object.contains("rect")) {
                const auto& r = object["rect"];
                return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>(), true};
            }
        return {};
    }
    // The drawing order of the objects at these paths (their order in the dump), -1 when absent.
    static int OrderOf(const nlohmann::json& dump, const std::string& path)
    {
        int i = 0;
        for (const auto& object : dump["objects"]) {
            if (object.value("path", "") == path)
                return i;
            ++i;
        }
        return -1;
    }

    // The popup's counter touches its card's top-left corner: its left edge on the card's, its
    // bottom edge just above the card's top.
    static void ExpectCounterAtCardCorner(const nlohmann::json& dump, const std::string& popup)
    {
        SCOPED_TRACE(popup);
        const std::string root = "UIManager/m_transRootPopup/" + popup;
        const Box card = RectOf(dump, root + "/Card");
        const Box gem = RectOf(dump, root + "/Card/m_transRootUIGem");
        ASSERT_TRUE(card.found && gem.found) << dump.dump().substr(0, 300);
        EXPECT_NEAR(gem.x0, card.x0, 2.0f);
        EXPECT_LE(gem.y1, card.y0 + 1.0f) << "the counter stays clear of the card";
        EXPECT_LE(card.y0 - gem.y1, 40.0f) << "the counter floats " << card.y0 - gem.y1 << " px above its card";
    }
};

TEST_F(PopupCoverJourneyTest, CountersStayAtTheirCardsAndFlyingGemsKeepTheDim)
{
    WriteProfile();
    const std::string root = "UIManager/m_transRootPopup/";
    const std::string script =
        "clock 2030-03-10T09:00:00+09:00\n"
        "wait 2.5\n"
        "tap m_btnDailyFree\nwait 1\n"
        "dump " + P("dailyfree.json") + "\n"
        "tap UIPopupDailyFree/Card/m_btnClose\nwait 0.8\n"
        "tap m_btnPass\nwait 1\n"
        "dump " + P("pass.json") + "\n"
        "tap UIPopupPass/Card/m_btnClose\nwait 0.8\n"
        "tap m_btnPlay\nwait 2.5\n"
        "tap m_btnDailyMission\nwait 1\n"
        "dump " + P("missions.json") + "\n"
        "screenshot " + P("missions.png") + "\n"
        "tap UIDailyMissionItem0/m_btnReward\nwait 1\n"
        // Gems in flight: the dim stays beneath the missions, touches stop above them.
        "expect UIPopupGemEffect active true\n"
        "expect " + root + "m_popupBack/m_imgBack alpha 0.9\n"
        "expect " + root + "m_popupCatch active true\n"
        "dump " + P("flying.json") + "\n"
        "screenshot " + P("flying.png") + "\n"
        "wait 3\n"
        "expect UIPopupGemEffect active false\n"
        "expect " + root + "m_popupCatch active false\n"
        "expect " + root + "m_popupBack/m_imgBack alpha 0.9\n"
        "expect UIPopupDailyMission/Card/m_transRootUIGem/UIGem/m_btnShop/m_textGemCount text 30\n"
        "quit\n";
    ASSERT_EQ(Run(script, "--seed 2 --locale en_US --window 1080x2400"), 0) << output;

    ExpectCounterAtCardCorner(Dump("dailyfree.json"), "UIPopupDailyFree");
    ExpectCounterAtCardCorner(Dump("pass.json"), "UIPopupPass");
    const nlohmann::json missions = Dump("missions.json");
    ExpectCounterAtCardCorner(missions, "UIPopupDailyMission");

    // The first row lies wholly inside the list's clip.
    const Box viewport = RectOf(missions, root + "UIPopupDailyMission/Card/scroller/Viewport");
    const Box row = RectOf(missions, root + "UIPopupDailyMission/Card/scroller/Viewport/Content/UIDailyMissionItem0");
    ASSERT_TRUE(viewport.found && row.found);
    EXPECT_GE(row.y0, viewport.y0);
    EXPECT_LE(row.y1, viewport.y1);

    // While gems fly: dim, missions, catcher, effect, bottom to top; the effect's counter lies
    // over the missions' counter.
    const nlohmann::json flying = Dump("flying.json");
    const int back = OrderOf(flying, root + "m_popupBack");
    const int popup = OrderOf(flying, root + "UIPopupDailyMission");
    const int catcher = OrderOf(flying, root + "m_popupCatch");
    const int effect = OrderOf(flying, root + "UIPopupGemEffect");
    ASSERT_TRUE(back >= 0 && popup >= 0 && catcher >= 0 && effect >= 0);
    EXPECT_LT(back, popup);
    EXPECT_LT(popup, catcher);
    EXPECT_LT(catcher, effect);
    const Box mine = RectOf(flying, root + "UIPopupDailyMission/Card/m_transRootUIGem/UIGem");
    const Box theirs = RectOf(flying, root + "UIPopupGemEffect/SafeArea/m_transUIGem/UIGem");
    ASSERT_TRUE(mine.found && theirs.found);
    EXPECT_NEAR(mine.x0, theirs.x0, 2.0f);
    EXPECT_NEAR(mine.y0, theirs.y0, 2.0f);
}

} // namespace
