// A finished board hands over to the clear banner, which stays a second once open and then opens
// the result; the back key does nothing meanwhile; a skip ends the level the same way.
#include "LevelEndFixture.h"

#include "game/clear/UIPopupClear.h"

namespace LevelEndTest {
namespace {

using ClearBanner = LevelEndFixture;

TEST_F(ClearBanner, AFinishedBoardShowsTheBannerThenTheResult)
{
    GameManager& game = StartGame(7, {{0, 0, 0, 1}, {1, 1, 1, -1}, {0, -1, -1, -1}});
    Pour(game, 0, 1);
    Pour(game, 2, 0);
    ASSERT_TRUE(game.IsLevelClear());
    // The bottles bob for a second before the banner.
    for (int i = 0; i < 200 && !UIManager::Instance().GetOpenPopup<UIPopupClear>(); ++i)
        harness.Frames(1);
    UIPopupClear* banner = UIManager::Instance().GetOpenPopup<UIPopupClear>();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(game.IsEndEffectShown());
    for (int i = 0; i < 60 && !banner->IsOpenComplete(); ++i)
        harness.Frames(1);
    const double open = Engine::Time::GetTimePrecise();
    UIManager::Instance().AndroidBackKey();
    while (UIManager::Instance().GetOpenPopup<UIPopupClear>() && Engine::Time::GetTimePrecise() - open < 3.0) {
        EXPECT_EQ(Result(), nullptr);
        harness.Frames(1);
    }
    // One second open, then its close animation; its end opens the result.
    EXPECT_NEAR(Engine::Time::GetTimePrecise() - open, UIPopupClear::kShowSeconds + 0.2, 3.0 / 64.0);
    ASSERT_NE(Result(), nullptr);
    EXPECT_EQ(Data::Level::currentLevel, 7);
    EXPECT_FALSE(Save::Ingame::saveIngame.m_isPlaying);
}

TEST_F(ClearBanner, ASkippedLevelStopsTheBoardAndShowsTheBanner)
{
    ads.mode = HudTest::FakeRewardAds::MODE::REWARD;
    Data::Level::GetLevelData(7)->saveData->state = LOCK_STATE::OPEN;
    GameManager& game = StartGame(7, {{0, 0, 0, 1}, {1, 1, 1, -1}, {0, -1, -1, -1}});
    ASSERT_TRUE(Tap("m_btnSkip"));
    ads.Deliver();
    harness.Frames(1);
    EXPECT_TRUE(game.IsLevelClear());
    EXPECT_NE(UIManager::Instance().GetOpenPopup<UIPopupClear>(), nullptr);
    EXPECT_EQ(Data::Level::GetLevelData(7)->saveData->state, LOCK_STATE::COMPLETE);
    harness.Seconds(2.0);
    EXPECT_NE(Result(), nullptr);
}

} // namespace
} // namespace LevelEndTest
