// The game scene played through its controller and its views: selection, pours, undo, the extra
// bottle, hints, the tutorial and the completion.
#include "GameSceneFixture.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "game/scene/MapLayout.h"
#include "game/board/BoardQueries.h"
#include "ui/UILinks.h"
#include "ui/UIManager.h"
#include "game/scene/UIPopupNoHint.h"
#include "game/scene/UIPopupTutorial.h"

namespace {

using SOUND = GameSound::SOUND_EFFECT_TYPE;


TEST_F(GameSceneTest, StartBuildsTheBoardAndSlidesItIn)
{
    ASSERT_TRUE(m_backendOk);
    GameManager& gm = StartLevel(5, false);
    EXPECT_FALSE(gm.IsBoardReady());
    const float startX = gm.m_transRootBottle->GetTransform().GetPosition().x;
    EXPECT_LT(startX, -4.0f);
    Seconds(0.6);
    EXPECT_TRUE(gm.IsBoardReady());
    EXPECT_NEAR(gm.m_transRootBottle->GetTransform().GetPosition().x, 0.0f, 1e-4f);
    EXPECT_EQ(gm.m_listBottleItem.size(), gm.m_saveGameData->m_listBottleData.size());
    EXPECT_TRUE(ViewsMatchData(gm));
    EXPECT_EQ(gm.m_selectedBottle, -1);
}

TEST_F(GameSceneTest, SelectionStateMachine)
{
    // 0: [1 1 2 2], 1: [3 3 3 -], 2: [- - - -], 3: [2 1 -  -]
    SetBoard(5, {{1, 1, 2, 2}, {3, 3, 3, -1}, {-1, -1, -1, -1}, {2, 1, -1, -1}});
    GameManager& gm = StartLevel(5);
    m_sounds.clear();

    // An empty bottle with nothing selected: nothing, no sound.
    Tap(gm, 2);
    EXPECT_EQ(gm.m_selectedBottle, -1);
    EXPECT_TRUE(m_sounds.empty());

    // Select 0: its run of two lifts to 3.15 and 2.45, with ball_up.
    Tap(gm, 0);
    EXPECT_EQ(gm.m_selectedBottle, 0);
    EXPECT_EQ(CountSound(SOUND::ball_up), 1);
    Seconds(0.3);
    EXPECT_NEAR(View(gm, 0).m_arrayBallItems[3]->GetTransform().GetLocalPosition().y, 3.15f, 1e-4f);
    EXPECT_NEAR(View(gm, 0).m_arrayBallItems[2]->GetTransform().GetLocalPosition().y, 2.45f, 1e-4f);
    EXPECT_NEAR(View(gm, 0).m_arrayBallItems[1]->GetTransform().GetLocalPosition().y, 0.72f, 1e-4f);

    // Another colour that cannot take the run: the selection moves, the old run drops silently.
    m_sounds.clear();
    Tap(gm, 1);
    EXPECT_EQ(gm.m_selectedBottle, 1);
    EXPECT_EQ(CountSound(SOUND::ball_up), 1);
    EXPECT_EQ(CountSound(SOUND::ball_down_double), 0);
    Seconds(0.5);

    // The same bottle again: drops back with ball_down_double.
    m_sounds.clear();
    Tap(gm, 1);
    EXPECT_EQ(gm.m_selectedBottle, -1);
    EXPECT_GE(CountSound(SOUND::ball_down_double), 1);
    Seconds(0.5);

    // A run at rest dropped back again makes no sound.
    m_sounds.clear();
    View(gm, 1).SetSelectBottle(false, true, {}, false);
    EXPECT_TRUE(m_sounds.empty());

    // Select 0 then pour onto the empty bottle: both balls of colour 2 move, one move recorded.
    Tap(gm, 0);
    Tap(gm, 2);
    EXPECT_EQ(gm.m_selectedBottle, -1);
    Seconds(1.0);
    ASSERT_EQ(gm.m_saveGameData->m_listMoveData.size(), 1u);
    EXPECT_EQ(gm.m_saveGameData->m_listMoveData[0].count, 2);
    EXPECT_TRUE(ViewsMatchData(gm));
    for (int slot = 0; slot < 2; ++slot)
        EXPECT_NEAR(View(gm, 2).m_arrayBallItems[static_cast<std::size_t>(slot)]->GetTransform().GetLocalPosition().y,
                    0.72f * static_cast<float>(slot), 1e-3f);
}

TEST_F(GameSceneTest, PourOfARunIntoOneFreeSlotDropsTheRestBack)
{
    SetBoard(5, {{0, 1, 1, 1}, {2, 2, 1, -1}, {0, 2, -1, -1}});
    GameManager& gm = StartLevel(5);
    Tap(gm, 0);
    Tap(gm, 1);
    Seconds(1.0);
    ASSERT_EQ(gm.m_saveGameData->m_listMoveData.size(), 1u);
    EXPECT_EQ(gm.m_saveGameData->m_listMoveData[0].count, 1);
    EXPECT_TRUE(ViewsMatchData(gm));
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_NEAR(View(gm, 0).m_arrayBallItems[static_cast<std::size_t>(slot)]->GetTransform().GetLocalPosition().y,
                    0.72f * static_cast<float>(slot), 1e-3f);
}

TEST_F(GameSceneTest, HiddenBallRevealedByAPourPlaysTheEffect)
{
    // The second ball of bottle 0 is hidden and of another colour: it is revealed after the pour.
    SetBoard(5, {{2, 103, 1, -1}, {-1, -1, -1, -1}, {3, 3, 3, 1}, {2, 2, 1, 1}});
    GameManager& gm = StartLevel(5);
    EXPECT_TRUE(View(gm, 0).m_arrayBallItems[1]->IsShownHidden());
    m_sounds.clear();
    Tap(gm, 0);
    Tap(gm, 1);
    EXPECT_FALSE(gm.m_saveGameData->m_listBottleData[0].m_arrayBall[1]->isHide);
    Seconds(0.3);
    EXPECT_EQ(CountSound(SOUND::question_ball), 1);
    Seconds(0.3);
    const BallItem& revealed = *View(gm, 0).m_arrayBallItems[1];
    EXPECT_FALSE(revealed.IsShownHidden());
    EXPECT_TRUE(revealed.m_spriteRendererBall->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(revealed.m_objHide->IsActiveSelf());
    EXPECT_EQ(revealed.m_spriteRendererBall->GetSpriteName(), "ball/ball4");
}

TEST_F(GameSceneTest, CompletingABottleShowsCapParticleAndRevealsItsHiddenBalls)
{
    SetBoard(5, {{104, 4, 4, -1}, {0, 1, 4, -1}, {0, 0, 0, 1}, {1, 1, 0, 1}, {-1, -1, -1, -1}});
    GameManager& gm = StartLevel(5);
    EXPECT_FALSE(View(gm, 0).m_objCap->IsActiveSelf());
    m_sounds.clear();
    Tap(gm, 1);
    Tap(gm, 0);
    Seconds(0.5);
    EXPECT_TRUE(gm.m_saveGameData->m_listBottleData[0].m_isComplete);
    EXPECT_TRUE(View(gm, 0).m_isComplete);
    EXPECT_TRUE(View(gm, 0).m_objCap->IsActiveSelf());
    EXPECT_TRUE(View(gm, 0).m_objCompleteParticle->IsActiveSelf());
    int shownVariants = 0;
    for (auto* variant : View(gm, 0).m_arrayCompleteParticle)
        shownVariants += variant->IsActiveSelf() ? 1 : 0;
    EXPECT_EQ(shownVariants, 1);
    EXPECT_EQ(CountSound(SOUND::complete_bottle), 1);
    Seconds(0.5);
    EXPECT_EQ(CountSound(SOUND::question_ball), 1);
    EXPECT_FALSE(View(gm, 0).m_arrayBallItems[0]->IsShownHidden());
    // A complete bottle ignores taps.
    Tap(gm, 0);
    EXPECT_EQ(gm.m_selectedBottle, -1);
}

TEST_F(GameSceneTest, FirstBindingShowsCapsWithoutEffects)
{
    SetBoard(5, {{2, 2, 2, 2}, {1, 1, 0, -1}, {0, 0, 1, 1}, {0, -1, -1, -1}});
    GameManager& gm = StartLevel(5);
    EXPECT_TRUE(View(gm, 0).m_objCap->IsActiveSelf());
    EXPECT_FALSE(View(gm, 0).m_objCompleteParticle->IsActiveSelf());
    EXPECT_EQ(CountSound(SOUND::complete_bottle), 0);
}

TEST_F(GameSceneTest, UndoPutsTheBallsBackAndKeepsARevealedBallRevealed)
{
    SetBoard(5, {{1, 102, 0, 0}, {-1, -1, -1, -1}, {2, 2, 2, 1}, {1, 1, 0, 0}});
    GameManager& gm = StartLevel(5);
    EXPECT_FALSE(gm.UndoBall()); // nothing recorded yet
    Tap(gm, 0);
    Tap(gm, 1);
    Seconds(1.0);
    ASSERT_EQ(gm.m_saveGameData->m_listMoveData.size(), 1u);
    EXPECT_FALSE(gm.m_saveGameData->m_listBottleData[0].m_arrayBall[1]->isHide);
    EXPECT_TRUE(gm.UndoBall());
    Seconds(1.0);
    EXPECT_TRUE(gm.m_saveGameData->m_listMoveData.empty());
    const auto& bottle = gm.m_saveGameData->m_listBottleData[0];
    EXPECT_EQ(bottle.m_arrayBall[2]->color, 0);
    EXPECT_EQ(bottle.m_arrayBall[3]->color, 0);
    EXPECT_FALSE(bottle.m_arrayBall[1]->isHide);
    EXPECT_TRUE(ViewsMatchData(gm));
    EXPECT_NEAR(View(gm, 0).m_arrayBallItems[3]->GetTransform().GetLocalPosition().y, 3 * 0.72f, 1e-3f);
}

TEST_F(GameSceneTest, ExtraBottleTurnsOneRowIntoTwoWithARescale)
{
    SetBoard(5, {{0, 1, 2, 3}, {1, 2, 3, 0}, {2, 3, 0, 1}, {3, 0, 1, 2}, {-1, -1, -1, -1}});
    GameManager& gm = StartLevel(5);
    const float oldScale = gm.m_transRootBottle->GetTransform().GetLocalScale().x;
    m_sounds.clear();
    EXPECT_TRUE(gm.AddBottle());
    EXPECT_FALSE(gm.AddBottle());
    EXPECT_EQ(CountSound(SOUND::bottle_appearance), 1);
    ASSERT_EQ(gm.m_listBottleItem.size(), 6u);
    Frames(3);
    const float midScale = gm.m_transRootBottle->GetTransform().GetLocalScale().x;
    EXPECT_LT(midScale, oldScale);
    Seconds(0.7);
    const float newScale = gm.m_transRootBottle->GetTransform().GetLocalScale().x;
    EXPECT_NEAR(newScale, MapLayout::GetMapScale(720, 1280, 6), 1e-4f);
    EXPECT_LT(newScale, midScale);
    for (int i = 0; i < 6; ++i) {
        const auto place = MapLayout::GetBottlePosition(i, 6);
        const auto at = View(gm, i).GetTransform().GetLocalPosition();
        EXPECT_NEAR(at.x, place.x, 1e-4f);
        EXPECT_NEAR(at.y, place.y, 1e-4f);
    }
    EXPECT_TRUE(ViewsMatchData(gm));
    // The new bottle takes any ball.
    Tap(gm, 0);
    Tap(gm, 5);
    Seconds(0.6);
    EXPECT_EQ(gm.m_saveGameData->m_listBottleData[5].m_arrayBall[0]->color, 3);
}

TEST_F(GameSceneTest, HintMarksOneUsefulPourUntilTheNextPour)
{
    // Source [5 2 2 -] fits into [1 2 - -] (two free) but not into [1 1 2 -] (one free).
    SetBoard(5, {{5, 2, 2, -1}, {1, 2, -1, -1}, {1, 1, 2, -1}, {5, 5, 5, 1}, {1, -1, -1, -1}});
    GameManager& gm = StartLevel(5);
    EXPECT_FALSE(gm.ShowHint()); // before the first pour
    Tap(gm, 3);
    Tap(gm, 4);
    Seconds(0.8);
    ASSERT_EQ(gm.m_saveGameData->m_listMoveData.size(), 1u);
    EXPECT_TRUE(gm.ShowHint());
    EXPECT_TRUE(gm.m_isUseHint);
    EXPECT_FALSE(gm.ShowHint()); // while one is shown
    int marked = 0;
    for (auto* view : gm.m_listBottleItem)
        marked += view->m_objHint->IsActiveSelf() ? 1 : 0;
    EXPECT_EQ(marked, 2);
    const auto list = gm.GetEnableMoveData();
    for (const auto& move : list)
        EXPECT_FALSE(move.from == 0 && move.to == 2);
    // The next pour clears the markers and allows a new hint.
    Tap(gm, 0);
    Tap(gm, 1);
    Seconds(0.8);
    EXPECT_FALSE(gm.m_isUseHint);
    for (auto* view : gm.m_listBottleItem)
        EXPECT_FALSE(view->m_objHint->IsActiveSelf());
}

TEST_F(GameSceneTest, HintCandidatesAreChosenWithEqualChance)
{
    SetBoard(5, {{0, 1, -1, -1}, {2, 1, -1, -1}, {3, 3, 3, 3}, {1, -1, -1, -1}});
    GameManager& gm = StartLevel(5);
    gm.m_saveGameData->m_listMoveData.emplace_back(0, 1, 1);
    std::map<std::pair<int, int>, int> seen;
    Engine::Random::Seed(7);
    for (int i = 0; i < 400; ++i) {
        ASSERT_TRUE(gm.ShowHint());
        int from = -1, to = -1;
        for (int b = 0; b < 4; ++b)
            if (View(gm, b).m_objHint->IsActiveSelf())
                (from < 0 ? from : to) = b;
        ++seen[{from, to}];
        gm.GetRules()->CheckBottleComplete(false);
    }
    const auto candidates = gm.GetEnableMoveData();
    EXPECT_EQ(seen.size(), std::min<std::size_t>(candidates.size(), seen.size()));
    for (const auto& [pair, n] : seen)
        EXPECT_GT(n, 400 / static_cast<int>(candidates.size()) / 2) << pair.first << "->" << pair.second;
}

TEST_F(GameSceneTest, NoUsefulPourOpensTheNoHintPopupThatClosesItself)
{
    // The only legal pours split runs: [0 1 1 -] onto [2 1 1 -] (one free slot) and back.
    SetBoard(5, {{0, 1, 1, -1}, {2, 1, 1, -1}, {0, 2, 0, 2}});
    GameManager& gm = StartLevel(5);
    gm.m_saveGameData->m_listMoveData.emplace_back(0, 1, 1);
    ASSERT_TRUE(gm.GetEnableMoveData().empty());
    EXPECT_FALSE(gm.ShowHint());
    Frames(1);
    auto* popup = UIManager::Instance().GetOpenPopup<UIPopupNoHint>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(UIManager::Instance().GetCurrentOpenPopup(), popup);
    // One frame after its text is set, icon and text sit side by side, 5 units from the middle.
    Frames(1);
    const float w = std::min(popup->m_textNoMoveBall->GetPreferredWidth(),
                             popup->m_textNoMoveBall->GetGameObject().GetComponent<Engine::RectTransform>()->GetSize().x);
    EXPECT_GT(w, 0.0f);
    EXPECT_NEAR(popup->m_rectIcon->GetTransform().GetLocalPosition().x, -(0.5f * w + 5.0f), 0.01f);
    EXPECT_NEAR(popup->m_textNoMoveBall->GetTransform().GetLocalPosition().x, 0.5f * popup->m_rectIcon->GetSize().x + 5.0f, 0.01f);
    // Taps on bottles are ignored while it is open.
    Tap(gm, 0);
    EXPECT_EQ(gm.m_selectedBottle, -1);
    Seconds(0.6);
    EXPECT_NE(UIManager::Instance().GetOpenPopup<UIPopupNoHint>(), nullptr);
    Seconds(1.2);
    EXPECT_EQ(UIManager::Instance().GetOpenPopup<UIPopupNoHint>(), nullptr);
}

TEST_F(GameSceneTest, Level1TutorialIgnoresWrongTapsAndTheSixthTapCompletes)
{
    GameManager& gm = StartLevel(1);
    Frames(1);
    auto* popup = UIManager::Instance().GetOpenPopup<UIPopupTutorial>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(gm.m_isTutorial);
    Seconds(0.6);
    EXPECT_TRUE(popup->IsHandShown());
    // A tap on bottle 1 at step 0 is ignored.
    Tap(gm, 1);
    EXPECT_EQ(gm.m_selectedBottle, -1);
    EXPECT_EQ(gm.m_tutorialIndex, 0);
    const int script[] = {0, 2, 1, 0, 2, 1};
    for (int step = 0; step < 6; ++step) {
        EXPECT_FALSE(gm.IsLevelClear());
        Tap(gm, script[step]);
        EXPECT_EQ(gm.m_tutorialIndex, step + 1);
        Seconds(0.8);
    }
    EXPECT_EQ(UIManager::Instance().GetOpenPopup<UIPopupTutorial>(), nullptr);
    EXPECT_TRUE(gm.IsLevelClear());
    EXPECT_FALSE(Save::Ingame::saveIngame.m_isPlaying);
    EXPECT_EQ(Data::Level::currentMove, 3);
    Seconds(1.2);
    EXPECT_TRUE(gm.IsEndEffectShown());
}

// Undo, hint and the extra bottle during the tutorial: the tutorial follows the board, so the taps
// it shows always finish the level. After an undo it goes back to the pour the board needs next.
TEST_F(GameSceneTest, TutorialFollowsTheBoardAfterUndoHintAndTheExtraBottle)
{
    GameManager& gm = StartLevel(1);
    Frames(1);
    ASSERT_NE(UIManager::Instance().GetOpenPopup<UIPopupTutorial>(), nullptr);
    Tap(gm, 0);
    Tap(gm, 2);
    Seconds(0.8);
    ASSERT_EQ(gm.m_tutorialIndex, 2);
    EXPECT_TRUE(gm.ShowHint());
    // Undo with bottle 1 lifted: it drops back, the pour comes back, the hand goes to bottle 0.
    Tap(gm, 1);
    Seconds(0.3);
    EXPECT_TRUE(gm.UndoBall());
    EXPECT_EQ(gm.m_selectedBottle, -1);
    EXPECT_EQ(gm.m_tutorialIndex, 0);
    EXPECT_TRUE(gm.AddBottle());
    Seconds(0.8);
    auto* popup = UIManager::Instance().GetOpenPopup<UIPopupTutorial>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsHandShown());
    const int script[] = {0, 2, 1, 0, 2, 1};
    for (int step = 0; step < 6; ++step) {
        EXPECT_FALSE(gm.IsLevelClear()) << "step " << step;
        Tap(gm, script[step]);
        EXPECT_EQ(gm.m_tutorialIndex, step + 1);
        Seconds(0.8);
    }
    EXPECT_TRUE(gm.IsLevelClear());
    EXPECT_EQ(gm.m_selectedBottle, -1);
    EXPECT_EQ(UIManager::Instance().GetOpenPopup<UIPopupTutorial>(), nullptr);
}

// In level 2 the first pour moves two balls over 0.1 s: taps made before it has ended are not
// taken, so the next scripted pour never meets a board that cannot take it yet.
TEST_F(GameSceneTest, TutorialTapsWaitForTheRunningPour)
{
    GameManager& gm = StartLevel(2);
    Frames(1);
    Tap(gm, 0);
    Tap(gm, 2);
    ASSERT_TRUE(gm.HasRunningPour());
    Tap(gm, 1);
    Frames(1);
    Tap(gm, 0);
    EXPECT_EQ(gm.m_tutorialIndex, 2);
    EXPECT_EQ(gm.m_selectedBottle, -1);
    Seconds(0.5);
    for (int bottle : {1, 0, 1, 2}) {
        Tap(gm, bottle);
        Seconds(0.5);
    }
    EXPECT_TRUE(gm.IsLevelClear());
}

TEST_F(GameSceneTest, CompletionHandsTheLevelOverAndBobsTheBottles)
{
    SetBoard(7, {{0, 0, 0, 1}, {1, 1, 1, -1}, {0, -1, -1, -1}});
    GameManager& gm = StartLevel(7);
    Tap(gm, 0);
    Tap(gm, 1);
    Seconds(0.5);
    EXPECT_FALSE(gm.IsLevelClear());
    gm.m_saveGameData->m_playTime = 12.9f;
    Tap(gm, 2);
    Tap(gm, 0);
    Seconds(0.5);
    EXPECT_TRUE(gm.IsLevelClear());
    EXPECT_FALSE(Save::Ingame::saveIngame.m_isPlaying);
    EXPECT_EQ(Data::Level::currentMove, 2);
    EXPECT_EQ(Data::Level::currentTime, 12); // whole seconds, cut
    // The clock stops with the clear.
    const float played = gm.m_saveGameData->m_playTime;
    Seconds(0.3);
    EXPECT_EQ(gm.m_saveGameData->m_playTime, played);
    Seconds(0.8);
    ASSERT_TRUE(gm.IsEndEffectShown());
    Seconds(0.12);
    const float even = View(gm, 0).m_transRoot->GetTransform().GetLocalPosition().y;
    const float odd = View(gm, 1).m_transRoot->GetTransform().GetLocalPosition().y;
    EXPECT_NE(even, 0.0f);
    EXPECT_LT(even * odd, 0.0f); // neighbours move in opposite directions
}

TEST_F(GameSceneTest, GoingToTheBackgroundFinishesARunningPourSoTheHistoryHoldsIt)
{
    SetBoard(5, {{1, 0, 0, 0}, {-1, -1, -1, -1}, {1, 1, 1, 0}});
    GameManager& gm = StartLevel(5);
    Tap(gm, 0);
    Tap(gm, 1);
    ASSERT_TRUE(gm.HasRunningPour());
    m_world->SendApplicationPause(true);
    EXPECT_FALSE(gm.HasRunningPour());
    ASSERT_EQ(gm.m_saveGameData->m_listMoveData.size(), 1u);
    EXPECT_EQ(gm.m_saveGameData->m_listMoveData[0].count, 3);
    m_world->SendApplicationPause(false);
    Seconds(1.0);
    EXPECT_TRUE(ViewsMatchData(gm));
    // Undo brings all three back.
    EXPECT_TRUE(gm.UndoBall());
    EXPECT_EQ(CountColours(gm)[0], 4);
    EXPECT_FALSE(gm.m_saveGameData->m_listBottleData[1].m_arrayBall[0]);
}

TEST_F(GameSceneTest, PlayClockRunsOnScaledTime)
{
    SetBoard(5, {{0, 0, 0, 1}, {1, 1, 1, -1}, {0, -1, -1, -1}});
    GameManager& gm = StartLevel(5);
    const float before = gm.m_saveGameData->m_playTime;
    Seconds(1.0);
    EXPECT_NEAR(gm.m_saveGameData->m_playTime - before, 1.0f, 0.02f);
    Engine::Time::SetTimeScale(0.0f);
    Seconds(1.0);
    EXPECT_NEAR(gm.m_saveGameData->m_playTime - before, 1.0f, 0.02f);
    Engine::Time::SetTimeScale(1.0f);
}

// The colours of the board, bottle by bottle from the bottom (-1 an empty slot).
std::vector<std::array<int, 4>> Colours(const GameManager& manager)
{
    std::vector<std::array<int, 4>> rows;
    for (const auto& bottle : manager.m_saveGameData->m_listBottleData) {
        std::array<int, 4> row{-1, -1, -1, -1};
        for (std::size_t s = 0; s < 4; ++s)
            if (bottle.m_arrayBall[s])
                row[s] = bottle.m_arrayBall[s]->color;
        rows.push_back(row);
    }
    return rows;
}

// Random taps, undos and the extra bottle for thousands of frames, with bursts of quick taps
// (0.05 to 0.2 s apart) that pour into a bottle and straight back out of it: no ball is ever lost,
// every burst comes to rest, the views end up showing the data, and undoing the whole history
// gives back the level's start board.
TEST_F(GameSceneTest, RandomInputNeverLosesABall)
{
    int framesWithPour = 0, undoneDuringPour = 0, addedDuringPour = 0, clears = 0, bursts = 0, reversals = 0;
    // The board alone: a cleared level opens no level-end popups over the next board.
    const auto openPopupClear = std::exchange(UILinks::openPopupClear, nullptr);
    for (int level : {3, 40, 400, 1200, 2500}) {
        Engine::Random::Seed(static_cast<std::uint64_t>(level));
        int frame = 0;
        while (frame < 2500) {
            Save::Ingame::saveIngame = SaveIngame{};
            GameManager& gm = StartLevel(level, false); // taps start during the slide-in
            const auto expected = CountColours(gm);
            const auto start = Colours(gm);
            for (const auto& [colour, n] : expected)
                ASSERT_EQ(n, 4) << "level " << level << " colour " << colour;
            // One frame of play, with the checks every frame gets.
            auto step = [&] {
                Frames(1);
                ++frame;
                framesWithPour += gm.HasRunningPour() ? 1 : 0;
                return CountColours(gm) == expected;
            };
            while (frame < 2500 && !gm.IsLevelClear()) {
                const int roll = Engine::Random::Range(0, 100);
                const int bottles = static_cast<int>(gm.m_listBottleItem.size());
                if (roll < 20) {
                    Tap(gm, Engine::Random::Range(0, bottles));
                    if (roll < 6)
                        Tap(gm, Engine::Random::Range(0, bottles)); // a second tap in the same frame
                } else if (roll < 30 && gm.m_selectedBottle >= 0) {
                    // A tap on a bottle that takes the selection starts a pour.
                    const int first = Engine::Random::Range(0, bottles);
                    for (int k = 0; k < bottles; ++k) {
                        const int target = (first + k) % bottles;
                        if (target != gm.m_selectedBottle && gm.GetRules()->IsEnableMove(gm.m_selectedBottle, target)) {
                            Tap(gm, target);
                            break;
                        }
                    }
                } else if (roll < 33) {
                    const bool running = gm.HasRunningPour();
                    undoneDuringPour += gm.UndoBall() && running ? 1 : 0;
                } else if (roll == 33 && gm.HasRunningPour() && frame > 300) {
                    const bool running = gm.HasRunningPour();
                    addedDuringPour += gm.AddBottle() && running ? 1 : 0;
                } else if (roll == 34) {
                    gm.ShowHint();
                } else if (roll < 40 && gm.m_selectedBottle < 0) {
                    // A burst: pour a to b, then tap b and a again, and so on, 0.05 to 0.2 s apart.
                    int a = Engine::Random::Range(0, bottles), b = -1;
                    for (int k = 1; k < bottles && b < 0; ++k)
                        if (gm.GetRules()->IsEnableMove(a, (a + k) % bottles))
                            b = (a + k) % bottles;
                    if (b < 0)
                        continue;
                    ++bursts;
                    const int taps = Engine::Random::Range(4, 9);
                    for (int t = 0; t < taps && !gm.IsLevelClear(); ++t) {
                        const bool reverse = (t / 2) % 2 == 1;
                        const bool isSource = t % 2 == 0;
                        reversals += reverse && !isSource && gm.m_selectedBottle == b && gm.GetRules()->IsEnableMove(b, a) ? 1 : 0;
                        Tap(gm, isSource == reverse ? b : a);
                        if (t % 2 == 0)
                            continue; // the pour's target is tapped in the same frame
                        const int gap = Engine::Random::Range(3, 13);
                        for (int f = 0; f < gap; ++f)
                            ASSERT_TRUE(step()) << "level " << level << " frame " << frame;
                    }
                    // Every burst comes to rest: its pours end within a second and a half.
                    for (int f = 0; f < 90 && gm.HasRunningPour(); ++f)
                        ASSERT_TRUE(step()) << "level " << level << " frame " << frame;
                    ASSERT_FALSE(gm.HasRunningPour()) << "level " << level << " frame " << frame << ": the pours never end";
                    continue;
                }
                ASSERT_TRUE(step()) << "level " << level << " frame " << frame;
            }
            clears += gm.IsLevelClear() ? 1 : 0;
            Seconds(1.5);
            EXPECT_EQ(CountColours(gm), expected);
            EXPECT_TRUE(ViewsMatchData(gm)) << "level " << level;
            if (gm.IsLevelClear())
                continue;
            for (auto* view : gm.m_listBottleItem)
                for (auto* item : view->m_arrayBallItems)
                    if (item) {
                        EXPECT_FALSE(item->IsMoving());
                    }
            // The history holds what was played: undone to its start, it gives the start board
            // back (an extra bottle stays, empty).
            const std::size_t records = gm.m_saveGameData->m_listMoveData.size();
            while (gm.UndoBall()) {
            }
            auto now = Colours(gm);
            ASSERT_GE(now.size(), start.size());
            for (std::size_t extra = start.size(); extra < now.size(); ++extra)
                EXPECT_EQ(now[extra], (std::array<int, 4>{-1, -1, -1, -1})) << "level " << level << " extra bottle";
            now.resize(start.size());
            EXPECT_EQ(now, start) << "level " << level << " after undoing " << records << " records";
            Seconds(1.0);
            EXPECT_TRUE(ViewsMatchData(gm)) << "level " << level;
        }
    }
    // The run did what it is meant to: many pours, undos and extra bottles among running pours,
    // and bursts that poured back out of a bottle still being filled.
    EXPECT_GT(framesWithPour, 200);
    EXPECT_GT(undoneDuringPour, 5);
    EXPECT_GT(addedDuringPour, 0);
    EXPECT_GT(reversals, 20);
    UILinks::openPopupClear = openPopupClear;
    std::printf("pour frames %d, undos during a pour %d, extra bottles during a pour %d, bursts %d, reversals %d, clears %d\n",
                framesWithPour, undoneDuringPour, addedDuringPour, bursts, reversals, clears);
}

} // namespace
