// The ball and bottle views on their own: trail colours, lifting a run, taps through the popup
// filter, skins.
#include "GameSceneFixture.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/scene/UIPopupNoHint.h"
#include "ui/UIManager.h"
#include "game/scene/UIPopupTutorial.h"

namespace {

struct TrailCase {
    int color;
    unsigned rgb;
};

class TrailColour : public testing::TestWithParam<TrailCase> {};

TEST_P(TrailColour, FollowsTheTableWithAFadingAlpha)
{
    const Engine::Color c = BallItem::GetTrailColor(GetParam().color);
    const Engine::Color want = Engine::Color::FromHex(GetParam().rgb, 0.2f);
    EXPECT_FLOAT_EQ(c.r, want.r);
    EXPECT_FLOAT_EQ(c.g, want.g);
    EXPECT_FLOAT_EQ(c.b, want.b);
    EXPECT_FLOAT_EQ(c.a, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(BallItem, TrailColour, testing::Values(
    TrailCase{0, 0xBF3326}, TrailCase{4, 0x9CB005}, TrailCase{6, 0x135DCF}, TrailCase{9, 0x5BA1CF},
    TrailCase{12, 0x41B70C},
    // Outside the table: white.
    TrailCase{13, 0xFFFFFF}, TrailCase{40, 0xFFFFFF}, TrailCase{-1, 0xFFFFFF}
));


TEST_F(GameSceneTest, BoundBallsShowTheirLookAndTrailColour)
{
    SetBoard(5, {{112, 3, 9, -1}, {-1, -1, -1, -1}});
    GameManager& gm = StartLevel(5);
    const BallItem& hidden = *View(gm, 0).m_arrayBallItems[0];
    EXPECT_TRUE(hidden.IsShownHidden());
    EXPECT_TRUE(hidden.m_objHide->IsActiveSelf());
    EXPECT_FALSE(hidden.m_spriteRendererBall->GetGameObject().IsActiveSelf());
    EXPECT_EQ(hidden.m_spriteRendererBall->GetSpriteName(), "ball/ball13");
    const BallItem& visible = *View(gm, 0).m_arrayBallItems[1];
    EXPECT_EQ(visible.m_spriteRendererBall->GetSpriteName(), "ball/ball4");
    EXPECT_FLOAT_EQ(visible.m_trailRenderer->m_startColor.a, 0.2f);
    EXPECT_FLOAT_EQ(visible.m_trailRenderer->m_endColor.a, 0.0f);
    const BallItem& third = *View(gm, 0).m_arrayBallItems[2];
    EXPECT_FLOAT_EQ(third.m_trailRenderer->m_startColor.b, Engine::Color::FromHex(0x5BA1CF).b);
    // Trails run once the board has slid in.
    EXPECT_TRUE(visible.m_trailRenderer->m_emitting);
}

// A hidden ball fades in with its bottle, like every other ball.
TEST_F(GameSceneTest, HiddenBallFadesInWithItsBottle)
{
    SetBoard(5, {{112, 3, -1, -1}, {-1, -1, -1, -1}});
    GameManager& gm = StartLevel(5, false);
    Seconds(0.1);
    const BallItem& hidden = *View(gm, 0).m_arrayBallItems[0];
    const BallItem& visible = *View(gm, 0).m_arrayBallItems[1];
    ASSERT_TRUE(hidden.IsShownHidden());
    auto* look = hidden.m_objHide->GetComponentInChildren<Engine::SpriteRenderer>(true);
    ASSERT_NE(look, nullptr);
    const float fading = visible.m_spriteRendererBall->GetColor().a;
    EXPECT_GT(fading, 0.05f);
    EXPECT_LT(fading, 0.95f);
    EXPECT_FLOAT_EQ(look->GetColor().a, fading);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(look->GetColor().a, 1.0f);
}

TEST_F(GameSceneTest, LiftingARunTakesItsHiddenBallsAlong)
{
    // Bottle 0 from the bottom: 1, 2 hidden, 2, 2 — the run of three 2s lifts to 3.15, 2.45, 1.75.
    SetBoard(5, {{1, 102, 2, 2}, {-1, -1, -1, -1}});
    GameManager& gm = StartLevel(5);
    Tap(gm, 0);
    Seconds(0.3);
    const float heights[4] = {0.0f, 1.75f, 2.45f, 3.15f};
    for (int slot = 1; slot < 4; ++slot)
        EXPECT_NEAR(View(gm, 0).m_arrayBallItems[static_cast<std::size_t>(slot)]->GetTransform().GetLocalPosition().y, heights[slot], 1e-4f);
    EXPECT_NEAR(View(gm, 0).m_arrayBallItems[0]->GetTransform().GetLocalPosition().y, 0.0f, 1e-4f);
    // The pour onto the empty bottle takes all three; the hidden one arrives on top, still hidden.
    Tap(gm, 1);
    Seconds(1.0);
    const auto& target = gm.m_saveGameData->m_listBottleData[1];
    ASSERT_TRUE(target.m_arrayBall[2]);
    EXPECT_TRUE(target.m_arrayBall[2]->isHide);
    EXPECT_TRUE(View(gm, 1).m_arrayBallItems[2]->IsShownHidden());
    EXPECT_EQ(gm.m_saveGameData->m_listMoveData.back().count, 3);
}

TEST_F(GameSceneTest, TapsOnCompleteBottlesPassOnlyUnderTheTutorial)
{
    SetBoard(5, {{0, 0, 0, 0}, {1, 1, 1, -1}, {1, -1, -1, -1}});
    GameManager& gm = StartLevel(5);
    EXPECT_FALSE(View(gm, 0).IsTapAccepted());
    EXPECT_TRUE(View(gm, 1).IsTapAccepted());
    // Any other popup blocks every bottle.
    UIManager::Instance().OpenPopup<UIPopupNoHint>(0.0f, false, true);
    EXPECT_FALSE(View(gm, 1).IsTapAccepted());
    UIManager::Instance().CloseAllPopup();
    Frames(2);
    // The tutorial popup on top lets even a complete bottle's tap through.
    UIManager::Instance().OpenPopup<UIPopupTutorial>(0.0f, false, true);
    EXPECT_TRUE(View(gm, 0).IsTapAccepted());
    EXPECT_TRUE(View(gm, 1).IsTapAccepted());
}

TEST_F(GameSceneTest, BottlesWearTheEquippedSkins)
{
    Save::UserData::userSave.bottleSkinIndex = 2;
    Save::UserData::userSave.capSkinIndex = 4;
    SetBoard(5, {{0, 0, 0, 0}, {-1, -1, -1, -1}});
    GameManager& gm = StartLevel(5);
    EXPECT_EQ(View(gm, 0).m_spriteRendererBottle->GetSpriteName(), "bottle/bottle3");
    EXPECT_EQ(View(gm, 0).m_spriteRendererBottleFront->GetSpriteName(), "bottle/bottle3");
    EXPECT_EQ(View(gm, 0).m_spriteRendererCapCat->GetSpriteName(), "cap/cap5");
    // A skin change during play reaches every bottle.
    Save::UserData::userSave.bottleSkinIndex = 0;
    for (auto* view : gm.m_listBottleItem)
        view->ApplySkins();
    EXPECT_EQ(View(gm, 1).m_spriteRendererBottle->GetSpriteName(), "bottle/bottle1");
    EXPECT_EQ(View(gm, 1).m_spriteRendererBottleFront->GetSpriteName(), "bottle/bottle1");
}

TEST_F(GameSceneTest, FadeInStartsTransparentAndEndsOpaque)
{
    SetBoard(5, {{0, 1, -1, -1}, {-1, -1, -1, -1}});
    GameManager& gm = StartLevel(5, false);
    EXPECT_LT(View(gm, 0).m_spriteRendererBottle->GetColor().a, 0.5f);
    EXPECT_LT(View(gm, 0).m_spriteRendererBottleFront->GetColor().a, 0.5f * BottleItem::kBottleFrontAlpha);
    EXPECT_LT(View(gm, 0).m_arrayBallItems[0]->m_spriteRendererBall->GetColor().a, 0.5f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(View(gm, 0).m_spriteRendererBottle->GetColor().a, 1.0f);
    // The glass in front of the balls stays faint, so it does not wash their colours out.
    EXPECT_FLOAT_EQ(View(gm, 0).m_spriteRendererBottleFront->GetColor().a, BottleItem::kBottleFrontAlpha);
    EXPECT_FLOAT_EQ(View(gm, 0).m_spriteRendererCapCat->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(View(gm, 0).m_arrayBallItems[1]->m_spriteRendererBall->GetColor().a, 1.0f);
}

} // namespace
