// The skins and the shop in the real program, through real taps, on a phone-sized and a tall
// screen with a top inset: the first clear of level 5 announces the new cap, the skin popup from
// the pause popup equips it and buys and equips a bottle with the board redrawn, and the shop
// sells hints for gems; the profile written at the end holds all of it.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "../app/ProgramRun.h"
#include "../support/ProfileFile.h"

namespace {

// Drives the program once per screen size and checks it twice: by a script of taps and
// expectations while it runs, and by the profile files after it has quit. WriteProfile has to come
// before Run, because the program starts from those files, and SavedEntry is of use only
// afterwards. They all meet in the prefs folder under dir, which is removed after each screen so
// that the next one starts from the same gems, hints and skins.
class SkinJourneyTest : public ProgramRun {
protected:
    // Levels 1 to 4 cleared, level 5 open and in progress one pour from its end (0 -> 1 fills
    // bottle 1, bottle 2 is already full), 1200 gems and 3 hints.
    void WriteProfile()
    {
        // json::array fixes the outer braces as a list, while each inner group of pairs that start
        // with a string becomes an object. The count of 3 for index 0 is the hint stock that the
        // script later expects as +8, once 5 more are bought.
        const nlohmann::json items =
            nlohmann::json::array({{{"index", 0}, {"count", 3}, {"prevAddCount", 0}}, {{"index", 1}, {"count", 5}, {"prevAddCount", 0}}});
        // Both level helpers get the same 5, so that the cleared levels lead up to the board in
        // progress. No skinBottle entry is written, yet one is read at the end, so it has to come
        // from the program itself.
        ProfileFile::Write(dir / "prefs", {{"level", ProfileFile::LevelsClearedBefore(5)},
                                           {"ingame", ProfileFile::OnePourFromTheEnd(5)},
                                           {"item", items},
                                           {"userData", {{"gem", 1200}}}});
    }

    nlohmann::json SavedEntry(const std::string& key) const { return ProfileFile::ReadEntry(dir / "prefs", key); }
};

TEST_F(SkinJourneyTest, ClearEquipBuyAndShopThroughRealTaps)
{
    struct Screen {
        const char* name;
        const char* options;
    };
    // The second safe area is 2300 high on a screen of 2400, which leaves 100 pixels outside it;
    // the same taps have to work in what remains.
    const Screen screens[] = {{"450x800", "--window 450x800"}, {"1080x2400", "--window 1080x2400 --safe-area 0,0,1080,2300"}};
    // Both lists name their entries UISkinItem with a number, so the path has to start at the
    // list's root to tell cap 1 from bottle 1.
    const std::string cap = "m_canvasGroupRootCap/UISkinItem1";
    const std::string bottle = "m_canvasGroupRootBottle/UISkinItem1";
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        // Written again on each pass, since the run before has spent gems and cleared the level.
        WriteProfile();
        const auto shots = std::filesystem::path(BALLPOUR_BINARY_DIR) / "screenshots" / (std::string("skins-") + screen.name);
        std::filesystem::create_directories(shots);
        const std::string s = shots.string();
        // Every tap is followed by a wait, to give popups and the board time to settle. Entries
        // count from 0 and pictures from 1, so index 1 shows cap2 and bottle2. Buying does not
        // equip: the board still shows bottle1 after the purchase, and bottle2 only after a second
        // tap on the entry. The gems go 1200 - 300 = 900 for the bottle, then 900 - 500 = 400 for
        // the hints, and stay at 400 when the undo offer is tapped; the hints go 3 + 5 = 8.
        const std::string script = "wait 2.5\n"
                                   "tap m_btnPlay\n"
                                   "wait 2\n"
                                   "expect m_textLevelValue text 5\n"
                                   "expect m_objAlertNewSkin active false\n"
                                   "tap BottleItem0\nwait 0.3\ntap BottleItem1\nwait 1\n"
                                   "screenshot " + s + "/1-cleared.png\n"
                                   "# the first clear of level 5 opens the cat cap, announced after the result\n"
                                   "wait 8\n"
                                   "expect UIPopupNewSKin active true\n"
                                   "expect UIPopupNewSKin/Card/m_imgIcon sprite cap/cap2\n"
                                   "screenshot " + s + "/2-new-cap.png\n"
                                   "tap m_btnOK\n"
                                   "wait 0.8\n"
                                   "expect UIPopupNewSKin active false\n"
                                   "tap m_btnNext\n"
                                   "wait 2\n"
                                   "expect m_textLevelValue text 6\n"
                                   "expect m_objAlertNewSkin active true\n"
                                   "tap m_btnPause\n"
                                   "wait 0.6\n"
                                   "expect m_objSkinAlert active true\n"
                                   "tap m_btnSkin\n"
                                   "wait 0.6\n"
                                   "expect UIPopupSkin active true\n"
                                   "expect " + cap + "/m_objAlertNew active true\n"
                                   "expect " + cap + "/m_canvasGroupOpen alpha 1\n"
                                   "screenshot " + s + "/3-skins.png\n"
                                   "tap " + cap + "/m_btnClick\n"
                                   "wait 0.3\n"
                                   "expect " + cap + "/m_canvasGroupUse alpha 1\n"
                                   "expect BottleItem0/m_transRoot/m_objCap/m_spriteRendererCapCat sprite cap/cap2\n"
                                   "# a locked bottle: selected, priced, bought for 300 gems, then equipped\n"
                                   "tap m_btnBottle\n"
                                   "wait 0.3\n"
                                   "expect m_objAlertCap active false\n"
                                   "tap " + bottle + "/m_btnClick\n"
                                   "wait 0.3\n"
                                   "expect " + bottle + "/m_objSelect active true\n"
                                   "expect UIPopupSkin/Card/m_btnBuy/m_textPrice text 300\n"
                                   "screenshot " + s + "/4-bottle-selected.png\n"
                                   "tap m_btnBuy\n"
                                   "wait 0.3\n"
                                   "expect UIPopupSkin/Card/m_btnBuy active false\n"
                                   "expect UIPopupSkin/Card/m_transRootUIGem/UIGem/m_btnShop/m_textGemCount text 900\n"
                                   "expect " + bottle + "/m_canvasGroupOpen alpha 1\n"
                                   "expect BottleItem0/m_transRoot/m_spriteRendererBottle sprite bottle/bottle1\n"
                                   "tap " + bottle + "/m_btnClick\n"
                                   "wait 0.3\n"
                                   "expect BottleItem0/m_transRoot/m_spriteRendererBottle sprite bottle/bottle2\n"
                                   "expect BottleItem3/m_transRoot/m_spriteRendererBottle sprite bottle/bottle2\n"
                                   "screenshot " + s + "/5-bottle-equipped.png\n"
                                   "tap UIPopupSkin/Card/m_btnClose\n"
                                   "wait 0.6\n"
                                   "expect UIPopupSkin active false\n"
                                   "expect m_objSkinAlert active false\n"
                                   "# the shop from the pause popup: 5 hints for 500 gems\n"
                                   "tap m_btnShop\n"
                                   "wait 0.6\n"
                                   "expect UIPopupShop active true\n"
                                   "screenshot " + s + "/6-shop.png\n"
                                   "tap UIShopItem0/m_btnBuy\n"
                                   "wait 0.4\n"
                                   "expect UIPopupGetItemEffect/Card/m_textCount text x5\n"
                                   "screenshot " + s + "/7-got-hints.png\n"
                                   "wait 1.5\n"
                                   "expect UIPopupGetItemEffect active false\n"
                                   "expect UIPopupShop/Card/m_transRootUIGem/UIGem/m_btnShop/m_textGemCount text 400\n"
                                   "# 400 gems do not buy the undo offer: nothing happens\n"
                                   "tap UIShopItem1/m_btnBuy\n"
                                   "wait 0.4\n"
                                   "expect UIPopupGetItemEffect active false\n"
                                   "expect UIPopupShop/Card/m_transRootUIGem/UIGem/m_btnShop/m_textGemCount text 400\n"
                                   "tap UIPopupShop/Card/m_btnClose\n"
                                   "wait 0.5\n"
                                   "tap m_btnContinue\n"
                                   "wait 0.6\n"
                                   "expect m_textHintCount text +8\n"
                                   "screenshot " + s + "/8-board.png\n"
                                   "quit\n";
        // A status other than 0 ends the test here, since the profile checks below would mean
        // little after a run that failed.
        ASSERT_EQ(Run(script, std::string(screen.options) + " --seed 3"), 0) << output;
        const auto user = SavedEntry("userData");
        // value() throws on JSON that is not an object, so the type is checked first. The -1
        // defaults match no expected number, so a missing key fails its comparison.
        ASSERT_TRUE(user.is_object()) << output;
        EXPECT_EQ(user.value("gem", -1), 400);
        EXPECT_EQ(user.value("capSkinIndex", -1), 1);
        EXPECT_EQ(user.value("bottleSkinIndex", -1), 1);
        const auto bottles = SavedEntry("skinBottle");
        ASSERT_TRUE(bottles.is_array());
        bool bottleOpen = false;
        // The record is looked up by its index, not by its place in the list. Without a record for
        // bottle 1 the flag stays false and the check fails.
        for (const auto& record : bottles)
            if (record.value("index", -1) == 1)
                bottleOpen = record.value("open", false);
        EXPECT_TRUE(bottleOpen) << bottles.dump();
        // Also removes what the program saved beyond the entries of WriteProfile, such as
        // skinBottle; left in place, it could let the next screen start with bottle 1 already
        // open.
        std::filesystem::remove_all(dir / "prefs");
    }
}

} // namespace
