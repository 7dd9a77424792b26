/*
 * Loads a profile and checks the runtime data built from table rows and saved records. Tests put
 * text in the store or change the tables first, call LoadProfile or a single loader, and then look
 * at the result. Runtime entries point into the static save lists, so several checks compare
 * addresses as well as values. Tables, save lists and selections are shared static state, which is
 * why some tests clear or restore them.
 */
#include "ProfileFixture.h"

#include "data/runtime/DataLoad.h"
#include "engine/core/Log.h"
#include "data/runtime/DataItem.h"
#include "data/runtime/DataIQ.h"

using RuntimeData = ProfileTest;

TEST_F(RuntimeData, NewProfileGetsOneRecordPerLevelMilestoneSkinAndItem)
{
    LoadProfile();
    // Three maps in the fixture catalogue: level 1 open, the rest closed.
    ASSERT_EQ(Data::Level::levelDatas.size(), 3u);
    ASSERT_EQ(Save::Level::saveLevels.size(), 3u);
    EXPECT_EQ(Save::Level::saveLevels[0].state, LOCK_STATE::OPEN);
    EXPECT_EQ(Save::Level::saveLevels[1].state, LOCK_STATE::CLOSE);
    // Compares addresses: the runtime level must refer to the saved record itself, so that a
    // change made through it is what gets saved.
    EXPECT_EQ(Data::Level::levelDatas[2].saveData, &Save::Level::saveLevels[2]);

    // 105 level rows and a gap of 10: ten milestones at 10 ... 100.
    ASSERT_EQ(Data::Pass::passDatas.size(), 10u);
    ASSERT_EQ(Save::Pass::savePasses.size(), 10u);
    // Index k stands for level 10 * (k + 1), so k = 0 is level 10 and k = 9 is level 100. Both
    // flags start false because the profile is new.
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(Data::Pass::passDatas[k].index, k);
        EXPECT_EQ(Data::Pass::passDatas[k].level, 10 * (k + 1));
        EXPECT_EQ(Data::Pass::passDatas[k].saveData, &Save::Pass::savePasses[k]);
        EXPECT_FALSE(Save::Pass::savePasses[k].getFree || Save::Pass::savePasses[k].getPremium);
    }
    EXPECT_TRUE(Data::Pass::isEnablePassLevel(100));
    // Level 105 exists, but it is not a multiple of the gap, so it is no milestone.
    EXPECT_FALSE(Data::Pass::isEnablePassLevel(105));
    // The valid indices are 0 to 9. A lookup one past the end gives null and not the last entry.
    EXPECT_EQ(Data::Pass::GetPassData(10), nullptr);

    // Skins open exactly when their open level is 0.
    ASSERT_EQ(Data::Skin::skinBottleDatas.size(), 3u);
    EXPECT_TRUE(Data::Skin::GetBottleSkinData(0)->saveData->open);
    EXPECT_FALSE(Data::Skin::GetBottleSkinData(1)->saveData->open);
    EXPECT_TRUE(Data::Skin::GetBottleSkinData(2)->saveData->open);
    EXPECT_EQ(Data::Skin::GetBottleSkinData(1)->openLevel, 10);
    EXPECT_EQ(Data::Skin::GetBottleSkinData(-1), nullptr);
    EXPECT_TRUE(Data::Skin::skinBGDatas.empty());
    EXPECT_FALSE(Data::Skin::GetCapSkinData(1)->saveData->open);

    // Items start with the table's stock.
    ASSERT_EQ(Data::Item::items.size(), 2u);
    EXPECT_EQ(Data::Item::GetItemData(ITEM_TYPE::HINT)->saveData->count, 3);
    EXPECT_EQ(Data::Item::GetItemData(ITEM_TYPE::UNDO)->saveData->count, 5);
    EXPECT_EQ(Data::Item::GetItemData(ITEM_TYPE::HINT)->price, 20);
    EXPECT_EQ(Save::Item::itemSaves.size(), 2u);

    EXPECT_EQ(Data::DailyFree::GetTotalDailyFreeReward(), 60);
    EXPECT_EQ(Data::DailyFree::GetDailyFreeRewardData(2)->rewardCount, 30);
    EXPECT_EQ(Data::DailyFree::GetDailyFreeRewardData(3), nullptr);
    EXPECT_EQ(Data::DailyFree::dailyFreeData.saveData, &Save::DailyFree::saveDailyFree);
    EXPECT_EQ(Data::User::userData.saveData, &Save::UserData::userSave);
    EXPECT_EQ(Data::Setting::settingData.saveData, &Save::Setting::saveSetting);
    // Loading a new profile draws no missions; the list stays empty until a day's draw fills it.
    EXPECT_TRUE(Data::DailyMission::dailyMissionDatas.empty());
    ASSERT_EQ(Data::Achievement::achievementGameServiceDatas.size(), 2u);
    EXPECT_EQ(Data::Achievement::achievementGameServiceDatas[0].GetID(), "ios_5");
}

TEST_F(RuntimeData, SavedStockIsKeptAndRebuildKeepsPlainState)
{
    // Only the record with index 1 is saved, with a count of 0. That zero is a real stock and must
    // not be replaced by the table's 5, while HINT, which has no record, still starts with 3.
    Store().SetString("item", R"([{"index":1,"count":0,"prevAddCount":4}])");
    Data::Skin::selectCapSkinIndex = 1;
    LoadProfile();
    EXPECT_EQ(Data::Item::GetItemData(ITEM_TYPE::UNDO)->saveData->count, 0);
    EXPECT_EQ(Data::Item::GetItemData(ITEM_TYPE::UNDO)->saveData->prevAddCount, 4);
    EXPECT_EQ(Data::Item::GetItemData(ITEM_TYPE::HINT)->saveData->count, 3);
    // A second load in the same process finds the existing records again, so there are still two
    // items and not four. The selected cap is not part of the save and survives the rebuild.
    Data::LoadData();
    EXPECT_EQ(Data::Skin::selectCapSkinIndex, 1);
    EXPECT_EQ(Save::Item::itemSaves.size(), 2u);
    // The selection is static, so it is put back for the tests that follow.
    Data::Skin::selectCapSkinIndex = -1;
}

TEST_F(RuntimeData, SavedMissionsJoinTheirRowsAndUnknownKindsAreDropped)
{
    Store().SetString("dailyMission",
                      R"([{"index":2,"complete":1,"state":0},{"index":4,"complete":1,"state":0},)"
                      R"({"index":6,"complete":50,"state":1}])");
    // The capture has to exist before LoadProfile, because the error about the dropped kind is
    // logged during the load.
    Engine::Log::Capture log;
    LoadProfile();
    const auto& missions = Data::DailyMission::dailyMissionDatas;
    ASSERT_EQ(missions.size(), 2u);
    // Kind 2 appears twice in the table: the earlier row is the one joined.
    EXPECT_EQ(missions[0].target, 2);
    EXPECT_EQ(missions[0].reward, 15);
    EXPECT_EQ(missions[0].tranalate, "Mission2");
    EXPECT_EQ(missions[1].index, 6);
    EXPECT_EQ(missions[1].saveData->state, LOCK_STATE::OPEN);
    // Kind 6 was the third record in the text. Once kind 4 is dropped it sits at position 1, and
    // the runtime entry must point to that new place, so the removal has to come before addresses
    // are taken.
    EXPECT_EQ(missions[1].saveData, &Save::DailyMission::saveDailyMissions[1]);
    EXPECT_EQ(Save::DailyMission::saveDailyMissions.size(), 2u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "kind 4"));
    EXPECT_EQ(Data::DailyMission::GetDailyMissionData(DAILY_MISSION_TYPE::USE_GEM), &missions[1]);
    EXPECT_EQ(Data::DailyMission::GetDailyMissionData(DAILY_MISSION_TYPE::LEVEL_CLEAR), nullptr);
}

TEST_F(RuntimeData, PassMilestonesFollowTheTableRule)
{
    LoadProfile();
    struct Case {
        int levelRows;
        int levelGap;
        size_t milestones;
    };
    // The count is the number of level rows divided by the gap, rounded down: 105 / 10 gives 10,
    // 30 / 7 gives 4 and 9 / 10 gives 0. A gap of zero or less gives no milestones at all, so it
    // is never used as a divisor.
    const Case cases[] = {{100, 10, 10}, {105, 10, 10}, {9, 10, 0}, {100, 0, 0}, {100, -5, 0}, {0, 10, 0}, {30, 7, 4}};
    for (const auto& c : cases) {
        // Only the number of rows matters here, so default rows are enough.
        Table::Level::tableLevels.assign(static_cast<size_t>(c.levelRows), TableLevel{});
        Table::Pass::tablePasses = {{c.levelGap, 1, 2}};
        Save::Pass::savePasses.clear();
        EXPECT_EQ(DataLoadPass::GetValue().size(), c.milestones) << c.levelRows << "/" << c.levelGap;
    }
    Table::Pass::tablePasses.clear();
    EXPECT_TRUE(DataLoadPass::GetValue().empty());
}

// Each band gives its number of entries, and the value drops by the band's step after each one.
// The running value keeps its fraction and only the stored copy is rounded: stepping down from the
// rounded 150 would give 150 a third time where 149 is expected. The fourth entry, 146.5 to 146,
// tells rounding to even from rounding up.
TEST(IQScale, ExpandsBandsRoundingHalfToEven)
{
    Table::IQ::tableIQs = {{150, 30, 5}};
    Table::IQ::tableIQCharacters = {{0, "A", 2, 0.5f}, {1, "B", 3, 2.5f}, {2, "C", 1, 1.0f}};
    const auto scale = DataLoadIQCharacterData::GetValue();
    // 150, 149.5 -> 150 (even), then 149 -> 149, 146.5 -> 146, 144 -> 144, then 141.5 -> 142.
    const int expectedIQ[] = {150, 150, 149, 146, 144, 142};
    const int expectedCharacter[] = {0, 0, 1, 1, 1, 2};
    ASSERT_EQ(scale.size(), 6u);
    for (size_t i = 0; i < scale.size(); ++i) {
        EXPECT_EQ(scale[i].iq, expectedIQ[i]) << i;
        EXPECT_EQ(scale[i].characterIndex, expectedCharacter[i]) << i;
    }
    EXPECT_EQ(scale[5].name, "C");
    Table::IQ::tableIQs.clear();
    // The character bands are still filled in; without a row in tableIQs there is no starting
    // value, so the scale is empty.
    EXPECT_TRUE(DataLoadIQCharacterData::GetValue().empty());
}
