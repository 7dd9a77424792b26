// The daily mission popup: today's missions listed with their progress, game time stopped while
// it is open, a claim paid through the gem effect, and the list renewed by a day change.
#include "RewardFixture.h"
#include "data/controller/ControllerUser.h"
#include "data/runtime/Data.h"
#include "engine/core/Time.h"
#include "engine/platform/WallClock.h"
#include "engine/render/RecyclingList.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Button.h"
#include "engine/render/Text.h"
#include "features/dailymission/ControllerDailyMission.h"
#include "features/dailymission/UIDailyMissionItem.h"
#include "features/dailymission/UIPopupDailyMission.h"

namespace RewardTest {
namespace {

// Fills missions through the controller or directly in their records, opens the popup over the
// running title scene and compares the visible cells with the mission table. A mission's state
// goes from CLOSE (unfinished) to OPEN (claimable) to COMPLETE (claimed), and a day change puts it
// back to CLOSE. Progress has to be in place before the popup opens, and each action is followed
// by simulated time so that animations and the gem effect can finish.
class DailyMissionPopupTest : public RewardFixture {
protected:
    // Base constructors run first, so the title scene is already loaded when the reward links are
    // made.
    DailyMissionPopupTest() { Controller::LinkRewards(); }

    // Null when the popup did not open; the tests assert on that before they use it.
    UIPopupDailyMission* Open()
    {
        UILinks::Open(UILinks::openPopupDailyMission);
        harness.Seconds(0.6);
        return UIManager::Instance().GetOpenPopup<UIPopupDailyMission>();
    }
    // Null when the row has no cell on screen. The list can rebind its cells, so the tests ask
    // again after a claim or a day change.
    UIDailyMissionItem* Cell(UIPopupDailyMission& popup, int index)
    {
        Engine::SceneObject* view = popup.scroller->GetVisibleCell(index);
        return view ? view->GetComponent<UIDailyMissionItem>() : nullptr;
    }
};

TEST_F(DailyMissionPopupTest, ListsTodaysMissionsStopsGameTimeAndPaysAClaim)
{
    ASSERT_EQ(Data::DailyMission::dailyMissionDatas.size(), 5u);
    DailyMissionData& first = Data::DailyMission::dailyMissionDatas.front();
    // The mission's index doubles as its type here. Adding the whole target in one call finishes
    // the mission, which must turn it claimable at once.
    Controller::DailyMission::AddMissionCount(static_cast<DAILY_MISSION_TYPE>(first.index), first.target);
    ASSERT_EQ(first.saveData->state, LOCK_STATE::OPEN);

    UIPopupDailyMission* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "the level's clock stops while the list is open";
    for (int i = 0; i < 5; ++i)
        ASSERT_NE(Cell(*popup, i), nullptr) << "cell " << i;
    UIDailyMissionItem* cell = Cell(*popup, 0);
    // With a target of 5 this gives "5/5", the form a finished mission shows inside its colour
    // tag.
    const std::string progress = std::to_string(first.target) + "/" + std::to_string(first.target);
    EXPECT_NE(cell->m_textName->GetText().find("<color=#C843F5>" + progress + "</color>"), std::string::npos);
    EXPECT_TRUE(cell->m_objAlertReward->IsActiveSelf());
    EXPECT_NEAR(cell->m_rectGaugeValue->GetSizeDelta().x, UIDailyMissionItem::m_maxGaugeValue, 0.01f);
    // The second mission has no progress, so its gauge must be empty; this shows that the width
    // follows each row's own data.
    EXPECT_FLOAT_EQ(Cell(*popup, 1)->m_rectGaugeValue->GetSizeDelta().x, 0.0f);
    Shot("dailymission_open");

    // Cleared just before the claim, so the balance afterwards is this mission's reward alone.
    Save::UserData::userSave.gem = 0;
    ASSERT_TRUE(TapOn(&cell->m_btnReward->GetGameObject()));
    harness.Seconds(3.0);
    EXPECT_EQ(first.saveData->state, LOCK_STATE::COMPLETE);
    EXPECT_EQ(Save::UserData::userSave.gem, first.reward);
    cell = Cell(*popup, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->m_objCheck->IsActiveSelf()) << "the list shows the claimed state at once";
    EXPECT_FALSE(cell->m_objAlertReward->IsActiveSelf());
    Shot("dailymission_claimed");

    popup->OnClickClose();
    harness.Seconds(0.6);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(DailyMissionPopupTest, ADayChangeDrawsNewMissionsBeforeTheListShows)
{
    // Progress is written straight into the records, so CheckDailyMission has to run afterwards to
    // bring the states in line with it.
    for (DailyMissionData& mission : Data::DailyMission::dailyMissionDatas)
        mission.saveData->complete = mission.target;
    Controller::DailyMission::CheckDailyMission();
    // Midnight today less one day's ticks is yesterday's midnight, so the last login falls on the
    // day before and opening the popup has to renew the list.
    Save::UserData::userSave.lastLoginDate.ticks = Util::DateTime::Now().Date().ticks - Util::DateTime::TicksPerDay;

    UIPopupDailyMission* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(Data::DailyMission::dailyMissionDatas.size(), 5u);
    for (const DailyMissionData& mission : Data::DailyMission::dailyMissionDatas) {
        EXPECT_EQ(mission.saveData->complete, 0);
        EXPECT_EQ(mission.saveData->state, LOCK_STATE::CLOSE);
    }
    EXPECT_FALSE(Cell(*popup, 0)->m_objAlertReward->IsActiveSelf());
}

TEST_F(DailyMissionPopupTest, AListLeftOpenAcrossMidnightShowsTheNewDay)
{
    using namespace std::chrono;
    // Nepal, +05:45: one second before local midnight.
    const auto evening = sys_days{year{2030} / 3 / 9} + hours{23} + minutes{59} + seconds{59} - minutes{345};
    // Subtracting 345 minutes from 23:59:59 on 9 March local time gives 18:14:59 UTC. The same 345
    // is passed as the offset, so the local date is still the 9th.
    Engine::WallClock::Set(evening, 345);
    // Settles the records on the simulated day before any progress is filled in, which leaves
    // midnight as the only day change in this test.
    Controller::User::CheckNewDate();
    for (DailyMissionData& mission : Data::DailyMission::dailyMissionDatas)
        mission.saveData->complete = mission.target;
    Controller::DailyMission::CheckDailyMission();
    UIPopupDailyMission* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Cell(*popup, 0)->m_objAlertReward->IsActiveSelf());

    // Two seconds on, the local time is 00:00:01 on 10 March. The popup is not reopened: it has to
    // notice the new day while the harness runs.
    Engine::WallClock::Set(evening + seconds{2}, 345);
    harness.Seconds(1.2);
    for (const DailyMissionData& mission : Data::DailyMission::dailyMissionDatas)
        EXPECT_EQ(mission.saveData->state, LOCK_STATE::CLOSE) << "yesterday's unclaimed rewards are gone";
    UIDailyMissionItem* cell = Cell(*popup, 0);
    ASSERT_NE(cell, nullptr);
    // Compares addresses, not contents: the cell must be bound to the first row of the table as it
    // stands after the renewal.
    EXPECT_EQ(cell->m_dailyMissionData, &Data::DailyMission::dailyMissionDatas.front());
    EXPECT_FALSE(cell->m_objAlertReward->IsActiveSelf()) << "the open list shows the new day";
    // The clock was replaced through a static call, so it is put back for whatever test runs next.
    Engine::WallClock::Reset();
}

} // namespace
} // namespace RewardTest
