// The daily free popup: three advertisement-backed rewards in table order, paid through the gem
// effect, then the no-reward button; the notice when no advertisement is ready.
#include "RewardFixture.h"
#include "data/runtime/Data.h"
#include "data/translate/TranslateManager.h"
#include "engine/render/Text.h"
#include "features/dailyfree/UIPopupDailyFree.h"
#include "ui/popup/UIPopupNotice.h"

namespace RewardTest {
namespace {

using DailyFreePopupTest = RewardFixture;

// The sums prove the table's order: after each advertisement the balance must read 20, then 50,
// then 100, so rewards paid in another order fail at the first or second step.
TEST_F(DailyFreePopupTest, ThreeRewardsADayThenTheNoRewardButton)
{
    ads.mode = HudTest::FakeRewardAds::MODE::REWARD;
    Save::UserData::userSave.gem = 0;
    UILinks::Open(UILinks::openPopupDailyFree);
    harness.Seconds(0.6);
    auto* popup = UIManager::Instance().GetOpenPopup<UIPopupDailyFree>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->m_arrayReward.size(), 3u);
    EXPECT_TRUE(IsActive("m_btnShowAds"));
    EXPECT_FALSE(IsActive("m_btnNoreward"));
    Shot("dailyfree_open");

    // The label comes from the translation table, so the check on the finished button holds in
    // whichever language is loaded.
    const std::string label = TranslateManager::Instance().GetTranslateText("Normal73");
    int paid = 0;
    for (int reward : {20, 30, 50}) {
        ASSERT_TRUE(Tap("m_btnShowAds"));
        ads.Deliver();
        // The balance is read only after the gem effect has had time to end; until then the reward
        // can still be pending in prevGem.
        harness.Seconds(3.0);
        paid += reward;
        EXPECT_EQ(Save::UserData::userSave.gem, paid) << "the gems fly into the balance";
    }
    EXPECT_EQ(missions[DAILY_MISSION_TYPE::SHOW_REWARD_ADS], 3);
    EXPECT_FALSE(IsActive("m_btnShowAds"));
    EXPECT_TRUE(IsActive("m_btnNoreward"));
    EXPECT_EQ(popup->m_textNorewardAds->GetText(), label + " (3/3)");
    EXPECT_FALSE(Data::DailyFree::enableAlert);
    Shot("dailyfree_done");

    // The no-reward button does nothing; a fourth advertisement is never shown.
    const int shown = ads.shown;
    // The result of this tap is not asserted; what counts is that neither the advertisement count
    // nor the balance moves.
    Tap("m_btnNoreward");
    harness.Seconds(1.0);
    EXPECT_EQ(ads.shown, shown);
    EXPECT_EQ(Save::UserData::userSave.gem, paid);
}

TEST_F(DailyFreePopupTest, WithoutAnAdvertisementTheNoticeShowsAndNothingIsPaid)
{
    ads.mode = HudTest::FakeRewardAds::MODE::NONE;
    UILinks::Open(UILinks::openPopupDailyFree);
    harness.Seconds(0.6);
    EXPECT_TRUE(IsActive("m_objNoAds"));
    ASSERT_TRUE(Tap("m_btnShowAds"));
    harness.Seconds(0.6);
    EXPECT_NE(UIManager::Instance().GetOpenPopup<UIPopupNotice>(), nullptr);
    EXPECT_EQ(Save::DailyFree::saveDailyFree.rewardCount, 0);

    // An advertisement closed before its reward pays nothing either.
    ads.mode = HudTest::FakeRewardAds::MODE::FAIL_TO_SHOW;
    // The popup is closed and opened anew so that the second half starts from a popup opened with
    // an advertisement ready.
    UIManager::Instance().CloseAllPopup();
    harness.Seconds(0.6);
    UILinks::Open(UILinks::openPopupDailyFree);
    harness.Seconds(0.6);
    EXPECT_FALSE(IsActive("m_objNoAds"));
    ASSERT_TRUE(Tap("m_btnShowAds"));
    ads.Deliver();
    harness.Seconds(2.0);
    EXPECT_EQ(Save::DailyFree::saveDailyFree.rewardCount, 0);
    // prevGem holds gems still pending and gem those already landed, so the sum shows a payment at
    // either stage. No balance is set here: the test relies on the profile starting at zero.
    EXPECT_EQ(Save::UserData::userSave.prevGem + Save::UserData::userSave.gem, 0);
}

// Count and balance are both checked: a second payment would leave a count of 2, or a balance
// above the first table row's reward.
TEST_F(DailyFreePopupTest, ARewardReportedTwiceIsPaidOnce)
{
    ads.mode = HudTest::FakeRewardAds::MODE::REWARD_TWICE;
    Save::UserData::userSave.gem = 0;
    UILinks::Open(UILinks::openPopupDailyFree);
    harness.Seconds(0.6);
    ASSERT_TRUE(Tap("m_btnShowAds"));
    ads.Deliver();
    harness.Seconds(3.0);
    EXPECT_EQ(Save::DailyFree::saveDailyFree.rewardCount, 1);
    EXPECT_EQ(Save::UserData::userSave.gem, Data::DailyFree::dailyFreeRewardDatas.front().rewardCount);
}

} // namespace
} // namespace RewardTest
