// The controllers' start checks and the new-skin reset, and the constants with their configured
// store links.
#include <gtest/gtest.h>

#include "../ui/ScreenHarness.h"
#include "data/runtime/Data.h"
#include "data/save/Save.h"
#include "data/config/ConstData.h"
#include "data/controller/ControllerSkin.h"
#include "startup/ControllerInit.h"

namespace ScreenTest {
namespace {

// Gems waiting in prevGem are moved into gem by Controller::Init: 10 + 25 gives 35, and prevGem
// must end at 0 so the same gems are not counted again.
TEST(ControllerInitTest, PendingGemsReachTheBalanceAtStart)
{
    // The reference points at the global save record, so the copy taken next is what lets the test
    // put the player's values back at its end.
    SaveUserData& user = Save::UserData::userSave;
    const SaveUserData before = user;
    user.gem = 10;
    user.prevGem = 25;
    Controller::Init();
    EXPECT_EQ(user.gem, 35);
    EXPECT_EQ(user.prevGem, 0);
    user = before;
}

TEST(ControllerInitTest, DisablingNewSkinsClearsOnlyThatKind)
{
    // One kind to disable, with the isNew flag expected afterwards on the records of each table.
    struct Case {
        SKIN_TYPE type;
        bool bottleNew, capNew, bgNew;
    };
    // BOTTLE and CAP each clear their own table and leave the other two alone. BG changes no flag,
    // not even those of the backgrounds.
    const Case cases[] = {
        {SKIN_TYPE::BOTTLE, false, true, true},
        {SKIN_TYPE::CAP, true, false, true},
        {SKIN_TYPE::BG, true, true, true},
    };
    for (const Case& c : cases) {
        // Refilled for each case, since the case before may have cleared flags. The save pointer
        // is null, so the call under test has to work on the records alone.
        Data::Skin::skinBottleDatas.assign(3, SkinData{0, 0, 0, true, nullptr});
        Data::Skin::skinCapDatas.assign(2, SkinData{0, 0, 0, true, nullptr});
        Data::Skin::skinBGDatas.assign(2, SkinData{0, 0, 0, true, nullptr});
        Controller::DisableNewSkin(c.type);
        for (const SkinData& s : Data::Skin::skinBottleDatas)
            EXPECT_EQ(s.isNew, c.bottleNew) << static_cast<int>(c.type);
        for (const SkinData& s : Data::Skin::skinCapDatas)
            EXPECT_EQ(s.isNew, c.capNew) << static_cast<int>(c.type);
        for (const SkinData& s : Data::Skin::skinBGDatas)
            EXPECT_EQ(s.isNew, c.bgNew) << static_cast<int>(c.type);
    }
    // The tables are global; emptying them keeps records with a null save pointer from reaching
    // later tests.
    Data::Skin::skinBottleDatas.clear();
    Data::Skin::skinCapDatas.clear();
    Data::Skin::skinBGDatas.clear();
}

TEST(ConstDataTest, TheRewardCountsAndTheConfiguredStoreLinks)
{
    EXPECT_EQ(ConstData::rewardAdsHintCount, 5);
    EXPECT_EQ(ConstData::rewardAdsUndoCount, 10);
    ScreenHarness harness;
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // the link begins with that scheme.
    EXPECT_EQ(ConstData::GetReviewURL("android").rfind("market://", 0), 0u);
    EXPECT_EQ(ConstData::GetReviewURL("ios").rfind("itms-apps://", 0), 0u);
    EXPECT_EQ(ConstData::GetReviewURL("linux"), "");
    EXPECT_EQ(ConstData::GetReviewURL("web"), "");
    EXPECT_EQ(ConstData::GetPlatformName(), "linux");
}

} // namespace
} // namespace ScreenTest
