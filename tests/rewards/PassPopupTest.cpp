// The pass popup: the list opens near the first milestone not reached, free rewards are claimed
// with a tap and advertisement rewards with an advertisement, both through the gem effect, and
// nothing happens on a milestone not reached yet.
#include "engine/render/Image.h"
#include "RewardFixture.h"
#include "data/runtime/Data.h"
#include "engine/render/Button.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/RecyclingList.h"
#include "features/pass/ControllerPass.h"
#include "features/pass/UIPassItem.h"
#include "features/pass/UIPopupPass.h"
#include "data/runtime/DataLevel.h"
#include "ui/UIShake.h"

namespace RewardTest {
namespace {

class PassPopupTest : public RewardFixture {
protected:
    // Levels up to `cleared` become COMPLETE, the next one OPEN and the rest CLOSE: with 7, levels
    // 1 to 7 are complete and 8 is open; with 0, level 1 is open.
    static void ClearUpTo(int cleared)
    {
        for (LevelData& level : Data::Level::levelDatas)
            level.saveData->state = level.level <= cleared ? LOCK_STATE::COMPLETE
                                                           : (level.level == cleared + 1 ? LOCK_STATE::OPEN : LOCK_STATE::CLOSE);
        // Runs after the loop because the alert has to be worked out from the new level states;
        // tests read Data::Pass::enableAlert right after this helper.
        Controller::Pass::CheckAlert();
    }
    UIPopupPass* Open()
    {
        UILinks::Open(UILinks::openPopupPass);
        harness.Seconds(0.6);
        return UIManager::Instance().GetOpenPopup<UIPopupPass>();
    }
    // Gives null when the list has no visible cell for that row, so a row must be in view before
    // its buttons are used.
    static UIPassItem* Cell(UIPopupPass& popup, int index)
    {
        Engine::SceneObject* view = popup.scroller->GetVisibleCell(index);
        return view ? view->GetComponent<UIPassItem>() : nullptr;
    }
};

// The expected row is the index of the first milestone not reached, less three, but not below 0.
// With gap * 9 + gap / 2 cleared, milestones 0 to 8 are reached, 9 is the first not reached, and
// the list opens at 6. With two reached, 2 - 3 is held at 0.
TEST_F(PassPopupTest, TheListOpensThreeAboveTheFirstMilestoneNotReached)
{
    ASSERT_GE(Data::Pass::passDatas.size(), 20u);
    // The first milestone's level serves as the spacing of the whole table, so the cases below
    // need evenly spaced milestones.
    const int gap = Data::Pass::passDatas.front().level;
    struct Case {
        int cleared, index;
    };
    // With every milestone reached there is none to stop above, and the expected row is 0.
    const int all = Data::Pass::passDatas.back().level;
    // Every reached free reward is claimed.
    for (PassData& pass : Data::Pass::passDatas)
        pass.saveData->getFree = true;
    for (const Case c : {Case{0, 0}, Case{gap * 2 + gap / 2, 0}, Case{gap * 9 + gap / 2, 6}, Case{gap * 15, 12}, Case{all, 0}})
        EXPECT_EQ(UIPopupPass::GetJumpIndex(c.cleared), c.index) << c.cleared;

    ClearUpTo(gap * 9 + gap / 2);
    UIPopupPass* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->scroller->GetFirstVisibleIndex(), 6);
}

// A reached reward still waiting takes precedence over the three-above rule, and the list opens
// exactly at its row: 7 with fifteen milestones reached, where the rule alone gives 12.
TEST_F(PassPopupTest, TheListOpensAtAReachedFreeRewardStillWaiting)
{
    const int gap = Data::Pass::passDatas.front().level;
    struct Case {
        const char* what;
        int cleared;
        int waiting; // the milestone whose free reward is not claimed, -1 for none
        int index;
    };
    const Case cases[] = {
        {"the first reward waits while far beyond it", gap * 9 + gap / 2, 0, 0},
        {"a middle reward waits", gap * 15, 7, 7},
        {"a waiting reward not reached yet changes nothing", gap * 9 + gap / 2, 12, 6},
        {"nothing waits", gap * 15, -1, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the waiting milestone stays unclaimed; -1 matches no index, so that case claims
        // them all.
        for (PassData& pass : Data::Pass::passDatas)
            pass.saveData->getFree = pass.index != c.waiting;
        EXPECT_EQ(UIPopupPass::GetJumpIndex(c.cleared), c.index);
    }

    ClearUpTo(gap * 15);
    for (PassData& pass : Data::Pass::passDatas)
        pass.saveData->getFree = pass.index != 7;
    UIPopupPass* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->scroller->GetFirstVisibleIndex(), 7);
    UIPassItem* waiting = Cell(*popup, 7);
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(waiting->m_objAlert->IsActiveSelf()) << "the alert's reward is in view";
}

// A result of 1 therefore does not prove that level 1 was cleared; callers cannot tell it from a
// fresh start.
TEST_F(PassPopupTest, WithNothingClearedTheLastClearLevelIsLevelOnesNumber)
{
    ClearUpTo(0);
    EXPECT_EQ(Controller::Pass::GetLastClearLevel(), 1);
    ClearUpTo(7);
    EXPECT_EQ(Controller::Pass::GetLastClearLevel(), 7);
}

// With two and a half gaps cleared, rows 0 and 1 are reached and row 2 is not. The list opens at
// row 0, which brings all three into view for the taps.
TEST_F(PassPopupTest, FreeAndAdvertisementRewardsAreClaimedOnlyOnReachedMilestones)
{
    const int gap = Data::Pass::passDatas.front().level;
    ClearUpTo(gap * 2 + gap / 2);
    EXPECT_TRUE(Data::Pass::enableAlert);
    ads.mode = HudTest::FakeRewardAds::MODE::REWARD;
    Save::UserData::userSave.gem = 0;
    UIPopupPass* popup = Open();
    ASSERT_NE(popup, nullptr);
    UIPassItem* first = Cell(*popup, 0);
    UIPassItem* third = Cell(*popup, 2);
    ASSERT_TRUE(first && third);
    EXPECT_TRUE(first->m_objAlert->IsActiveSelf());
    EXPECT_FLOAT_EQ(third->m_imgLevelPad->GetAlpha(), 0.45f) << "a milestone not reached has pale pads";
    EXPECT_FLOAT_EQ(third->m_canvasGroup->m_alpha, 1.0f) << "its words stay at full strength";
    Shot("pass_open");

    const PassData& pass0 = Data::Pass::passDatas[0];
    const PassData& pass1 = Data::Pass::passDatas[1];
    // The button object itself is tapped, since each row has its own m_btnFree and a name alone
    // would not pick the row.
    ASSERT_TRUE(TapOn(&first->m_btnFree->GetGameObject()));
    EXPECT_EQ(Save::UserData::userSave.prevGem, pass0.freeReward) << "pending at once";
    harness.Seconds(3.0);
    EXPECT_EQ(Save::UserData::userSave.gem, pass0.freeReward) << "in the balance once the gems have flown";
    EXPECT_TRUE(first->m_objFreeCheck->IsActiveSelf());
    EXPECT_FALSE(first->m_objAlert->IsActiveSelf());

    // Only the advertisement side of row 1 is claimed. Its free side stays open, which is why the
    // alert must still be on afterwards.
    ASSERT_TRUE(TapOn(&Cell(*popup, 1)->m_btnAds->GetGameObject()));
    ads.Deliver();
    harness.Seconds(3.0);
    EXPECT_TRUE(pass1.saveData->getPremium);
    EXPECT_EQ(Save::UserData::userSave.gem, pass0.freeReward + pass1.adsReward);
    EXPECT_EQ(missions[DAILY_MISSION_TYPE::SHOW_REWARD_ADS], 1);
    EXPECT_TRUE(Data::Pass::enableAlert) << "the second milestone's free reward still waits";

    // Not reached: neither side gives anything, even with an advertisement ready; each shakes.
    const int shown = ads.shown;
    for (Engine::Button* side : {third->m_btnFree, third->m_btnAds}) {
        TapOn(&side->GetGameObject());
        // The shake is looked for after just two frames, while it is still running.
        harness.Frames(2);
        const UIShake* shake = side->GetGameObject().GetComponent<UIShake>();
        EXPECT_TRUE(shake && shake->IsShaking());
    }
    // Delivering and then waiting as long as for a real claim gives a wrongly started reward time
    // to reach the balance before it is checked.
    ads.Deliver();
    harness.Seconds(3.0);
    EXPECT_EQ(ads.shown, shown);
    EXPECT_FALSE(Data::Pass::passDatas[2].saveData->getFree || Data::Pass::passDatas[2].saveData->getPremium);
    EXPECT_EQ(Save::UserData::userSave.gem, pass0.freeReward + pass1.adsReward);
    Shot("pass_claimed");
}

} // namespace
} // namespace RewardTest
