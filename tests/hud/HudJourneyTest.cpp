// The HUD and its popups in the real program, through real taps on a tall screen with insets (the
// plain screen is covered by the flow tests): the pause popup and its way home (refused, then confirmed), a restart without a
// move, and the extra bottle paid for by a rewarded advertisement of the local ad network; skips of
// both tutorial levels.
#include <filesystem>
#include <string>

#include "../app/ProgramRun.h"

namespace {

class HudJourneyTest : public ProgramRun {};

TEST_F(HudJourneyTest, PauseHomeAndTheExtraBottleThroughRealTaps)
{
    struct Screen {
        const char* name;
        const char* options;
    };
    const Screen screens[] = {{"1080x2400", "--window 1080x2400 --safe-area 0,60,1080,2250"}};
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        const auto shots = std::filesystem::path(BALLPOUR_BINARY_DIR) / "screenshots" / (std::string("hud-") + screen.name);
        std::filesystem::create_directories(shots);
        const std::string s = shots.string();
        const std::string script = "wait 3\n"
                                   "tap m_btnPlay\n"
                                   "wait 3\n"
                                   "expect UIIngameTop/LevelCard/m_textLevelValue text 1\n"
                                   "expect m_objUndoCount active true\n"
                                   "expect m_objUndoAdsIcon active false\n"
                                   "screenshot " + s + "/1-game.png\n"
                                   "# no move yet: restart does nothing\n"
                                   "tap m_btnReset\n"
                                   "frames 2\n"
                                   "expect UIPopupNotice exists false\n"
                                   "expect AdScreen/m_objFullScreen active false\n"
                                   "tap m_btnPause\n"
                                   "wait 1\n"
                                   "expect UIPopupPause active true\n"
                                   "screenshot " + s + "/2-pause.png\n"
                                   "tap m_btnHome\n"
                                   "wait 1\n"
                                   "expect UIPopupNotice/Card/m_btnYes active true\n"
                                   "expect UIPopupNotice/Card/m_btnOK active false\n"
                                   "screenshot " + s + "/3-home.png\n"
                                   "back\n"
                                   "wait 1\n"
                                   "expect UIPopupNotice active false\n"
                                   "expect UIPopupPause active true\n"
                                   "tap m_btnContinue\n"
                                   "wait 1\n"
                                   "expect UIPopupPause active false\n"
                                   "tap m_btnAddBottle\n"
                                   "wait 1\n"
                                   "expect AdScreen/m_objFullScreen active true\n"
                                   "wait 11\n"
                                   "tap AdScreen/m_objFullScreen/m_btnClose\n"
                                   "wait 1\n"
                                   "expect AdScreen/m_objFullScreen active false\n"
                                   "expect m_transRootBottle/BottleItem3 active true\n"
                                   "screenshot " + s + "/4-extra-bottle.png\n"
                                   "# in use: a second press only clicks\n"
                                   "tap m_btnAddBottle\n"
                                   "wait 1\n"
                                   "expect AdScreen/m_objFullScreen active false\n"
                                   "expect UIPopupNotice active false\n"
                                   "tap m_btnPause\n"
                                   "wait 1\n"
                                   "tap m_btnHome\n"
                                   "wait 1\n"
                                   "tap m_btnYes\n"
                                   "wait 3\n"
                                   "expect SceneTitle active true\n"
                                   "expect UIPopupPause active false\n"
                                   "quit\n";
        std::filesystem::remove_all(dir / "prefs");
        EXPECT_EQ(Run(script, std::string(screen.options) + " --seed 1"), 0) << output;
        // Leaving for the title ended the game in progress, and quitting saved it.
        const std::string prefs = ReadAll(P("prefs/prefs.json"));
        EXPECT_NE(prefs.find(R"(\"m_isPlaying\":false)"), std::string::npos) << prefs.substr(0, 400);
    }
}

// A tutorial level skipped through a rewarded advertisement takes its tutorial popup along: level
// 2 opens its own, and level 3 (which has none) shows none.
TEST_F(HudJourneyTest, SkippedTutorialLevelsLeaveNoTutorialBehind)
{
    const std::string skip = SkipLevelThroughRewardedAd();
    const std::string script = "wait 3\n"
                               "tap m_btnPlay\n"
                               "wait 3\n"
                               "expect UIPopupTutorial active true\n" +
                               skip +
                               "expect UIIngameTop/LevelCard/m_textLevelValue text 2\n"
                               "expect UIPopupTutorial active true\n" +
                               skip +
                               "expect UIIngameTop/LevelCard/m_textLevelValue text 3\n"
                               "expect UIPopupTutorial active false\n"
                               "quit\n";
    EXPECT_EQ(Run(script, "--seed 1"), 0) << output;
}

} // namespace

namespace {

// From the last pour of a level until its result is left, the HUD's aids are inert: pressed in the
// second before the clear banner, none of them shows an advertisement or a popup, and the banner,
// the result and the next level follow as without the press.
TEST_F(HudJourneyTest, AidsAreInertBetweenTheLastPourAndTheResult)
{
    struct Press {
        const char* name;
        const char* line; // the script line run in that second
    };
    const Press presses[] = {
        {"restart", "tap m_btnReset"}, {"extra bottle", "tap m_btnAddBottle"}, {"skip", "tap m_btnSkip"},
        {"undo", "tap m_btnUndo"},     {"hint", "tap m_btnHint"},           {"pause", "tap m_btnPause"},
        {"back key", "back"},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(press.name);
        // Level 1's tutorial pours: 0->2, 1->0, 2->1; the last one completes the board.
        const std::string script = "wait 3\n"
                                   "tap m_btnPlay\n"
                                   "wait 3\n"
                                   "tap BottleItem0\nwait 0.4\ntap BottleItem2\nwait 1\n"
                                   "tap BottleItem1\nwait 0.4\ntap BottleItem0\nwait 1\n"
                                   "tap BottleItem2\nwait 0.4\ntap BottleItem1\n"
                                   "wait 0.3\n" +
                                   std::string(press.line) + "\n" +
                                   "wait 0.5\n"
                                   "expect AdScreen/m_objFullScreen active false\n"
                                   "expect UIPopupPause exists false\n"
                                   "expect UIPopupNoHint exists false\n"
                                   "expect m_transRootBottle/BottleItem3 exists false\n"
                                   "wait 7\n"
                                   "expect AdScreen/m_objFullScreen active false\n"
                                   "expect UIPopupResult active true\n"
                                   "tap m_btnNext\n"
                                   "wait 2\n"
                                   "expect UIIngameTop/LevelCard/m_textLevelValue text 2\n"
                                   "quit\n";
        std::filesystem::remove_all(dir / "prefs");
        EXPECT_EQ(Run(script, "--seed 1"), 0) << output;
    }
}

} // namespace
