// Every paid or counted button of the HUD in every state: no advertisement loaded, loading,
// failing to show, rewarded once or reported twice, no item left, the extra bottle already used,
// a restart without a move, a second press. Each row gives the stated reaction and pays once.
#include "HudFixture.h"

#include "data/translate/TranslateManager.h"
#include "engine/render/Button.h"
#include "engine/render/Text.h"
#include "game/view/BallItem.h"
#include "ui/popup/UIPopupNotice.h"

namespace HudTest {
namespace {

using ADS = FakeRewardAds::MODE;
using MISSION = DAILY_MISSION_TYPE;

// 0: [1 1 2 2], 1: [3 3 3 -], 2: [- - - -], 3: [2 1 - -]; pouring 0 onto 2 is the first move.
const std::vector<std::array<int, 4>> kBoard = {{1, 1, 2, 2}, {3, 3, 3, -1}, {-1, -1, -1, -1}, {2, 1, -1, -1}};
constexpr int kLevel = 5;
constexpr int kLevelBoard = -1; // as many bottles as the level's own map

struct Case {
    const char* name;
    const char* button; // the object tapped
    ADS ads;
    int undo, hint;     // items owned before
    bool withMove;      // one pour made before the press
    bool extraBottle;   // the extra bottle already in use
    int presses;        // taps, each followed by the delivery of earned rewards

    // What follows.
    bool notice;        // the no-advertisement notice is open
    int adsShown;
    int undoAfter, hintAfter;
    int movesAfter;
    int bottlesAfter;   // or kLevelBoard
    std::map<MISSION, int> missions;
    std::vector<std::string> analytics;
    int clearPopups;
    bool restarted;     // the game was closed for a restart and the scene reloaded a new game
};

std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

const Case kCases[] = {
    // Undo.
    {"UndoWithoutItemsAndNoAdvertisement", "m_btnUndo", ADS::NONE, 0, 3, true, false, 1,
     true, 0, 0, 3, 1, 4, {}, {}, 0, false},
    {"UndoWithoutItemsWhileTheAdvertisementLoads", "m_btnUndo", ADS::LOADING, 0, 3, true, false, 1,
     true, 0, 0, 3, 1, 4, {}, {}, 0, false},
    {"UndoWithoutItemsWhenTheAdvertisementFailsToShow", "m_btnUndo", ADS::FAIL_TO_SHOW, 0, 3, true, false, 1,
     false, 1, 0, 3, 1, 4, {}, {}, 0, false},
    {"UndoRefillAddsTenAndUndoesNothingYet", "m_btnUndo", ADS::REWARD, 0, 3, true, false, 1,
     false, 1, 10, 3, 1, 4, {}, {"undo@5"}, 0, false},
    {"UndoRefillReportedTwicePaysOnce", "m_btnUndo", ADS::REWARD_TWICE, 0, 3, true, false, 1,
     false, 1, 10, 3, 1, 4, {}, {"undo@5"}, 0, false},
    {"UndoRefillThenPressAgainUsesOne", "m_btnUndo", ADS::REWARD, 0, 3, true, false, 2,
     false, 1, 9, 3, 0, 4, {{MISSION::USE_UNDO, 1}}, {"undo@5"}, 0, false},
    {"UndoWithItemsUndoesTheMoveAndUsesOne", "m_btnUndo", ADS::REWARD, 3, 3, true, false, 1,
     false, 0, 2, 3, 0, 4, {{MISSION::USE_UNDO, 1}}, {}, 0, false},
    {"UndoWithNothingToUndoKeepsTheItem", "m_btnUndo", ADS::REWARD, 3, 3, false, false, 1,
     false, 0, 3, 3, 0, 4, {}, {}, 0, false},
    // Hint.
    {"HintWithoutItemsAndNoAdvertisement", "m_btnHint", ADS::NONE, 3, 0, true, false, 1,
     true, 0, 3, 0, 1, 4, {}, {}, 0, false},
    {"HintRefillAddsFive", "m_btnHint", ADS::REWARD, 3, 0, true, false, 1,
     false, 1, 3, 5, 1, 4, {}, {"hint@5"}, 0, false},
    {"HintBeforeTheFirstPourKeepsTheItem", "m_btnHint", ADS::REWARD, 3, 3, false, false, 1,
     false, 0, 3, 3, 0, 4, {}, {}, 0, false},
    {"HintAfterAPourUsesOne", "m_btnHint", ADS::REWARD, 3, 3, true, false, 1,
     false, 0, 3, 2, 1, 4, {{MISSION::USE_HINT, 1}}, {}, 0, false},
    {"HintTwiceInOneGameUsesOnlyOne", "m_btnHint", ADS::REWARD, 3, 3, true, false, 2,
     false, 0, 3, 2, 1, 4, {{MISSION::USE_HINT, 1}}, {}, 0, false},
    // Restart.
    {"RestartWithoutAMoveDoesNothing", "m_btnReset", ADS::REWARD, 3, 3, false, false, 1,
     false, 0, 3, 3, 0, 4, {}, {}, 0, false},
    {"RestartWithoutAdvertisement", "m_btnReset", ADS::NONE, 3, 3, true, false, 1,
     true, 0, 3, 3, 1, 4, {}, {}, 0, false},
    {"RestartWhenTheAdvertisementFailsToShow", "m_btnReset", ADS::FAIL_TO_SHOW, 3, 3, true, false, 1,
     false, 1, 3, 3, 1, 4, {}, {}, 0, false},
    {"RestartRewarded", "m_btnReset", ADS::REWARD, 3, 3, true, false, 1,
     false, 1, 3, 3, 0, kLevelBoard, {{MISSION::USE_RESET, 1}}, {"restart@5"}, 0, true},
    {"RestartReportedTwiceAndPressedAgainRestartsOnce", "m_btnReset", ADS::REWARD_TWICE, 3, 3, true, false, 2,
     false, 1, 3, 3, 0, kLevelBoard, {{MISSION::USE_RESET, 1}}, {"restart@5"}, 0, true},
    // Skip.
    {"SkipWithoutAdvertisement", "m_btnSkip", ADS::NONE, 3, 3, true, false, 1,
     true, 0, 3, 3, 1, 4, {}, {}, 0, false},
    {"SkipWhileTheAdvertisementLoads", "m_btnSkip", ADS::LOADING, 3, 3, true, false, 1,
     true, 0, 3, 3, 1, 4, {}, {}, 0, false},
    {"SkipRewardedClearsTheLevelAsSkipped", "m_btnSkip", ADS::REWARD, 3, 3, true, false, 1,
     false, 1, 3, 3, 1, 4, {{MISSION::SHOW_REWARD_ADS, 1}, {MISSION::LEVEL_CLEAR, 1}}, {"skip@5"}, 1, false},
    {"SkipReportedTwiceAndPressedAgainClearsOnce", "m_btnSkip", ADS::REWARD_TWICE, 3, 3, true, false, 2,
     false, 1, 3, 3, 1, 4, {{MISSION::SHOW_REWARD_ADS, 1}, {MISSION::LEVEL_CLEAR, 1}}, {"skip@5"}, 1, false},
    // Extra bottle.
    {"ExtraBottleWithoutAdvertisement", "m_btnAddBottle", ADS::NONE, 3, 3, true, false, 1,
     true, 0, 3, 3, 1, 4, {}, {}, 0, false},
    {"ExtraBottleWhenTheAdvertisementFailsToShow", "m_btnAddBottle", ADS::FAIL_TO_SHOW, 3, 3, true, false, 1,
     false, 1, 3, 3, 1, 4, {}, {}, 0, false},
    {"ExtraBottleRewardedAddsOneBottle", "m_btnAddBottle", ADS::REWARD, 3, 3, false, false, 1,
     false, 1, 3, 3, 0, 5, {{MISSION::USE_ADD_BOTTLE, 1}, {MISSION::SHOW_REWARD_ADS, 1}}, {"plusbottle@5"}, 0, false},
    {"ExtraBottleReportedTwiceAndPressedAgainAddsOne", "m_btnAddBottle", ADS::REWARD_TWICE, 3, 3, false, false, 2,
     false, 1, 3, 3, 0, 5, {{MISSION::USE_ADD_BOTTLE, 1}, {MISSION::SHOW_REWARD_ADS, 1}}, {"plusbottle@5"}, 0, false},
    {"ExtraBottleAlreadyUsedDoesNothing", "m_btnAddBottle", ADS::REWARD, 3, 3, false, true, 1,
     false, 0, 3, 3, 0, 5, {}, {}, 0, false},
};

class ItemFlowTest : public HudFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(ItemFlowTest, ButtonInState)
{
    const Case& c = GetParam();
    SetItemCount(ITEM_TYPE::UNDO, c.undo);
    SetItemCount(ITEM_TYPE::HINT, c.hint);
    ads.mode = c.ads;
    GameManager& game = StartGame(kLevel, kBoard, c.extraBottle);
    if (c.withMove)
        Pour(game, 0, 2);
    missions.clear();

    for (int i = 0; i < c.presses; ++i) {
        ASSERT_TRUE(Tap(c.button)) << "press " << i;
        harness.Frames(2);
        ads.Deliver();
        harness.Seconds(0.6);
    }

    UIPopupNotice* notice = UIManager::Instance().GetOpenPopup<UIPopupNotice>();
    EXPECT_EQ(notice != nullptr, c.notice);
    if (notice) {
        EXPECT_TRUE(notice->m_btnOK->GetGameObject().IsActiveSelf());
        EXPECT_FALSE(notice->m_btnYes->GetGameObject().IsActiveSelf());
        EXPECT_EQ(notice->m_textContents->GetText(), TranslateManager::Instance().GetTranslateText("Normal196"));
    }
    EXPECT_EQ(ads.shown, c.adsShown);
    EXPECT_EQ(GetItemCount(ITEM_TYPE::UNDO), c.undoAfter);
    EXPECT_EQ(GetItemCount(ITEM_TYPE::HINT), c.hintAfter);
    const SaveIngame& record = Save::Ingame::saveIngame;
    EXPECT_EQ(static_cast<int>(record.m_listMoveData.size()), c.movesAfter);
    const int bottles = c.bottlesAfter == kLevelBoard
                            ? static_cast<int>(Data::Level::GetLevelData(kLevel)->GetMap().b.size())
                            : c.bottlesAfter;
    EXPECT_EQ(static_cast<int>(record.m_listBottleData.size()), bottles);
    EXPECT_EQ(missions, c.missions);
    EXPECT_EQ(analytics, c.analytics);
    EXPECT_EQ(clearPopups, c.clearPopups);
    // A restart closes the game as reset and the reloaded scene builds the level anew.
    EXPECT_EQ(record.m_isReset, c.restarted);
    if (c.restarted) {
        EXPECT_TRUE(record.m_isPlaying);
    }
    if (c.clearPopups > 0) {
        EXPECT_FALSE(record.m_isPlaying);
        EXPECT_FALSE(record.m_isReset);
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, ItemFlowTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A skip while a run is lifted drops it back at once: the finished board does not keep balls
// hanging over their bottle.
TEST_F(HudFixture, SkipDropsTheLiftedRunAtOnce)
{
    ads.mode = ADS::REWARD;
    GameManager& game = StartGame(kLevel, kBoard);
    game.m_listBottleItem[0]->OnTap();
    harness.Seconds(0.5);
    ASSERT_EQ(game.m_selectedBottle, 0);
    ASSERT_TRUE(Tap("m_btnSkip"));
    harness.Frames(2);
    ads.Deliver();
    harness.Seconds(0.5);
    EXPECT_EQ(clearPopups, 1);
    EXPECT_EQ(game.m_selectedBottle, -1);
    for (int slot = 0; slot < 4; ++slot) {
        const BallItem* ball = game.m_listBottleItem[0]->m_arrayBallItems[static_cast<std::size_t>(slot)];
        ASSERT_NE(ball, nullptr);
        EXPECT_NEAR(ball->GetTransform().GetLocalPosition().y, ball->GetOriginPosi().y, 1e-3f) << "slot " << slot;
    }
}

TEST_F(HudFixture, EndingATutorialLevelTakesItsTutorialAlong)
{
    Data::Level::currentLevel = 1;
    Engine::Templates::LoadScene("SceneGame");
    harness.Frames(1);
    GameManager* game = GameManager::Find();
    ASSERT_NE(game, nullptr);
    for (int i = 0; !game->IsBoardReady() && i < 200; ++i)
        harness.Frames(1);
    harness.Seconds(0.5);
    ASSERT_TRUE(IsActive("UIPopupTutorial"));
    // What the level end does for a skip before its banner shows.
    game->EndLevel();
    harness.Seconds(0.5);
    EXPECT_FALSE(IsActive("UIPopupTutorial"));
}

} // namespace
} // namespace HudTest
