// The skin rules on small tables: opening by a first clear with its announcement queue and
// alerts, selecting against equipping, buying for gems, the alert switch, the selection reset,
// and the start check that mends an equipped skin the table cannot draw.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "SkinTables.h"
#include "data/controller/ControllerLinks.h"
#include "engine/core/Log.h"
#include "data/controller/ControllerSkin.h"

namespace SkinTest {
namespace {

namespace Skin = Controller::Skin;

// Runs the skin rules without a screen, on small tables that LoadSkinTables fills. The fixture
// turns the mission link and the skin events into counters, so a test sets up the static skin and
// save data, calls a rule and then reads both that data and the counters. Since this data is
// static, it outlives a test: the tables are loaded before each test and again for each row of a
// looped case table. The hooks capture the fixture and have to be taken out before it is
// destroyed.
class ControllerSkinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadSkinTables();
        Controller::Links::addMissionCount = [this](DAILY_MISSION_TYPE type, int count) { missions[type] += count; };
        // The kind is captured by value, so each handler goes on counting for its own kind after
        // the loop variable has moved on.
        for (SKIN_TYPE type : {SKIN_TYPE::CAP, SKIN_TYPE::BOTTLE, SKIN_TYPE::BG})
            m_handles.emplace_back(&Skin::GetChangeEvent(type), Skin::GetChangeEvent(type).Add([this, type] { ++changes[type]; }));
        m_handles.emplace_back(&Skin::m_eventChangeSkinAlert, Skin::m_eventChangeSkinAlert.Add([this] { ++alertChanges; }));
    }
    void TearDown() override
    {
        // The events outlive the fixture, while the handlers write to its members. A handler left
        // behind would write to a destroyed object when a later test raises the event.
        for (auto& [event, handle] : m_handles)
            event->Remove(handle);
        Controller::Links::addMissionCount = nullptr;
    }

    // The row is dereferenced unchecked, so the index must exist in the small table.
    static bool IsOpen(SKIN_TYPE type, int index) { return Skin::IsOpen(*Skin::GetSkinData(type, index)); }

    // Amounts are summed per mission type, so spending 200 gems shows as 200 and not as one call.
    std::map<DAILY_MISSION_TYPE, int> missions;
    std::map<SKIN_TYPE, int> changes;
    int alertChanges = 0;

private:
    // Each handle is kept with its event, because removal goes through the event that issued it.
    std::vector<std::pair<Engine::Event*, Engine::EventHandle>> m_handles;
};

TEST_F(ControllerSkinTest, AFirstClearOpensEveryReachedSkinAndQueuesThemCapsFirst)
{
    Skin::ClearLevel(5);
    // Fatal on failure, since the loop below indexes three entries and would read past the end of
    // a shorter queue.
    ASSERT_EQ(Data::Skin::newSkinData.size(), 3u);
    const std::pair<SKIN_TYPE, int> expected[] = {{SKIN_TYPE::CAP, 1}, {SKIN_TYPE::CAP, 2}, {SKIN_TYPE::BOTTLE, 1}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Data::Skin::newSkinData[i].skinType, expected[i].first) << i;
        EXPECT_EQ(Data::Skin::newSkinData[i].index, expected[i].second) << i;
        EXPECT_TRUE(IsOpen(expected[i].first, expected[i].second)) << i;
        EXPECT_TRUE(Skin::GetSkinData(expected[i].first, expected[i].second)->isNew) << i;
    }
    EXPECT_FALSE(IsOpen(SKIN_TYPE::CAP, 3));
    EXPECT_FALSE(IsOpen(SKIN_TYPE::BOTTLE, 2));
    EXPECT_TRUE(Data::Skin::m_isNewCapAlert);
    EXPECT_TRUE(Data::Skin::m_isNewBottleAlert);
    // Three skins opened, two caps and one bottle, yet the count is 2: one for caps, one for
    // bottles.
    EXPECT_EQ(alertChanges, 2) << "one alert change per kind, not per skin";

    // Nothing is opened twice.
    Skin::ClearLevel(5);
    EXPECT_EQ(Data::Skin::newSkinData.size(), 3u);
    EXPECT_EQ(alertChanges, 2);
}

TEST_F(ControllerSkinTest, ClearingOpensByLevelButNeverABackground)
{
    struct Case {
        int level;
        std::size_t queued;
    };
    // The counts show the thresholds: level 4 opens nothing, 5 opens three, 9 adds none, 10 adds a
    // fourth and 10000 reaches all five locked caps and bottles.
    const Case cases[] = {{4, 0}, {5, 3}, {9, 3}, {10, 4}, {10000, 5}};
    for (const Case& c : cases) {
        // Fresh tables make each count the work of a single clear. Level 10 alone must queue four
        // skins, which shows that a clear also opens those of the lower levels. Without the reload
        // the earlier rows would have opened three of them already.
        LoadSkinTables();
        Skin::ClearLevel(c.level);
        EXPECT_EQ(Data::Skin::newSkinData.size(), c.queued) << "level " << c.level;
        EXPECT_FALSE(IsOpen(SKIN_TYPE::BG, 1)) << "level " << c.level;
        EXPECT_FALSE(IsOpen(SKIN_TYPE::BG, 2)) << "level " << c.level;
    }
}

TEST_F(ControllerSkinTest, SelectingALockedSkinDoesNotEquipItAndEveryChangeIsAnnounced)
{
    // Cap 1 is still locked here, so only the selection moves to 1 and the equipped index stays 0,
    // but the change event is raised all the same.
    Skin::SelectCapSkin(*Skin::GetSkinData(SKIN_TYPE::CAP, 1));
    EXPECT_EQ(Data::Skin::selectCapSkinIndex, 1);
    EXPECT_EQ(Save::UserData::userSave.capSkinIndex, 0);
    EXPECT_EQ(changes[SKIN_TYPE::CAP], 1);

    Skin::ClearLevel(5);
    Skin::SelectCapSkin(*Skin::GetSkinData(SKIN_TYPE::CAP, 2));
    EXPECT_EQ(Save::UserData::userSave.capSkinIndex, 2) << "an open skin is equipped at once";
    Skin::SelectBottleSkin(*Skin::GetSkinData(SKIN_TYPE::BOTTLE, 1));
    Skin::SelectBGSkin(*Skin::GetSkinData(SKIN_TYPE::BG, 0));
    EXPECT_EQ(Save::UserData::userSave.bottleSkinIndex, 1);
    // Two selections, one of a locked and one of an open cap, make two events. Opening caps
    // through ClearLevel in between adds none.
    EXPECT_EQ(changes[SKIN_TYPE::CAP], 2);
    EXPECT_EQ(changes[SKIN_TYPE::BOTTLE], 1);
    EXPECT_EQ(changes[SKIN_TYPE::BG], 1);
}

TEST_F(ControllerSkinTest, BuyingSpendsTheExactPriceOnlyWhenTheBalanceCoversIt)
{
    struct Case {
        const char* what;
        SKIN_TYPE type;
        int select; // -1: nothing selected
        int gems;
        bool bought;
        int gemsAfter;
    };
    // The balances give the prices away: 1000 to 800 is a price of 200, and bottle 2 takes exactly
    // 400. Cap 3 is refused at 399. Background 2 has the price 0, which any balance would cover,
    // so it needs a refusal of its own.
    const Case cases[] = {
        {"plenty", SKIN_TYPE::CAP, 1, 1000, true, 800},
        {"exactly the price", SKIN_TYPE::BOTTLE, 2, 400, true, 0},
        {"one short", SKIN_TYPE::CAP, 3, 399, false, 399},
        {"nothing selected", SKIN_TYPE::CAP, -1, 1000, false, 1000},
        {"already open", SKIN_TYPE::CAP, 0, 1000, false, 1000},
        {"a background", SKIN_TYPE::BG, 1, 300, true, 0},
        {"a locked row without a price", SKIN_TYPE::BG, 2, 1000, false, 1000},
    };
    for (const Case& c : cases) {
        // The reload also has to drop the selection of the row before. The row with nothing
        // selected follows one that selected cap 3, and its 1000 gems would pay for that cap.
        LoadSkinTables();
        missions.clear();
        changes.clear();
        Save::UserData::userSave.gem = c.gems;
        if (c.select >= 0)
            Skin::SelectSkin(c.type, *Skin::GetSkinData(c.type, c.select));
        // Read after the selection, which raises the event itself, so that the difference below
        // counts the purchase alone.
        const int changesBefore = changes[c.type];
        EXPECT_EQ(Skin::BuySkin(c.type), c.bought) << c.what;
        EXPECT_EQ(Save::UserData::userSave.gem, c.gemsAfter) << c.what;
        // The mission advances by the gems spent, not by purchases; a refused purchase leaves it
        // at 0.
        EXPECT_EQ(missions[DAILY_MISSION_TYPE::USE_GEM], c.gems - c.gemsAfter) << c.what;
        EXPECT_EQ(changes[c.type], changesBefore + 1) << c.what << ": the change event is raised either way";
        if (c.select >= 0) {
            EXPECT_EQ(Skin::GetEquipIndex(c.type), 0) << c.what << ": buying never equips";
        }
    }
}

TEST_F(ControllerSkinTest, ABoughtSkinIsEquippedByTheNextTap)
{
    Save::UserData::userSave.gem = 500;
    SkinData& bottle = *Skin::GetSkinData(SKIN_TYPE::BOTTLE, 2);
    Skin::SelectBottleSkin(bottle);
    ASSERT_TRUE(Skin::BuySkin(SKIN_TYPE::BOTTLE));
    EXPECT_TRUE(bottle.saveData->open);
    EXPECT_EQ(Save::UserData::userSave.bottleSkinIndex, 0);
    // The same call as before the purchase now equips, because the row has become open. It costs
    // nothing: 500 less the price of 400 leaves the 100 checked below.
    Skin::SelectBottleSkin(bottle);
    EXPECT_EQ(Save::UserData::userSave.bottleSkinIndex, 2);
    EXPECT_EQ(Save::UserData::userSave.gem, 100);
}

TEST_F(ControllerSkinTest, SwitchingAnAlertOffClearsTheNewMarksOfThatKindOnly)
{
    Skin::ClearLevel(5);
    // The clear has already counted two alert changes, so the count restarts for the switches.
    alertChanges = 0;
    Skin::SetSkinAlert(SKIN_TYPE::CAP, true);
    EXPECT_EQ(alertChanges, 0) << "no change, no event";
    Skin::SetSkinAlert(SKIN_TYPE::CAP, false);
    EXPECT_EQ(alertChanges, 1);
    EXPECT_FALSE(Data::Skin::m_isNewCapAlert);
    EXPECT_FALSE(Skin::GetSkinData(SKIN_TYPE::CAP, 1)->isNew);
    EXPECT_FALSE(Skin::GetSkinData(SKIN_TYPE::CAP, 2)->isNew);
    EXPECT_TRUE(Skin::GetSkinData(SKIN_TYPE::BOTTLE, 1)->isNew);
    EXPECT_TRUE(Data::Skin::m_isNewBottleAlert);
    Skin::SetSkinAlert(SKIN_TYPE::BG, true);
    EXPECT_EQ(alertChanges, 1) << "backgrounds have no alert";
}

TEST_F(ControllerSkinTest, ResettingTheSelectionShowsTheEquippedSkins)
{
    EXPECT_EQ(Skin::GetSelectSkinData(SKIN_TYPE::CAP), nullptr) << "nothing is selected at start";
    // Written straight to the save, so that the equipped cap and background differ from the
    // selection until the reset copies them over.
    Save::UserData::userSave.capSkinIndex = 2;
    Save::UserData::userSave.bgSkinIndex = 1;
    // Bottle 2 is locked, so this selects it without equipping it, and the reset has to bring the
    // selection back to 0.
    Skin::SelectBottleSkin(*Skin::GetSkinData(SKIN_TYPE::BOTTLE, 2));
    Skin::ResetSelectSkin();
    EXPECT_EQ(Data::Skin::selectCapSkinIndex, 2);
    EXPECT_EQ(Data::Skin::selectBottleSkinIndex, 0);
    EXPECT_EQ(Data::Skin::selectBGSkinIndex, 1);
}

TEST_F(ControllerSkinTest, TheStartCheckMendsAnEquippedSkinTheGameCannotDraw)
{
    struct Case {
        const char* what;
        int cap, bottle;
        int capAfter, bottleAfter;
        bool logged;
    };
    // Both ends of the range are covered, 42 above and -3 below, and then indexes that exist but
    // are locked. Each of them falls back to 0.
    const Case cases[] = {
        {"both fine", 0, 0, 0, 0, false},
        {"beyond the table", 42, -3, 0, 0, true},
        {"a locked skin", 3, 2, 0, 0, true},
    };
    for (const Case& c : cases) {
        LoadSkinTables();
        Save::UserData::userSave.capSkinIndex = c.cap;
        Save::UserData::userSave.bottleSkinIndex = c.bottle;
        // The background row 2 has no price; that is logged on its own.
        Engine::Log::Capture log;
        Skin::CheckSkins();
        EXPECT_EQ(Save::UserData::userSave.capSkinIndex, c.capAfter) << c.what;
        EXPECT_EQ(Save::UserData::userSave.bottleSkinIndex, c.bottleAfter) << c.what;
        // The sound row logs an error too, the one about the price, so the check looks for this
        // message and not for an empty log.
        EXPECT_EQ(log.Contains(Engine::LogLevel::Error, "is not an open skin"), c.logged) << c.what;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "locked background skin 2 has the price 0")) << c.what;
    }
}

} // namespace
} // namespace SkinTest
