// The colour symbols on the ball views: they follow the Symbols setting at once, show only on
// balls the player can see (a hidden ball gets its symbol when it is revealed), move with their
// ball through every animation and fade with it; and a full board with symbols on phone screens.
#include "GameSceneFixture.h"

#include "data/controller/ControllerSetting.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace {

class BallSymbolView : public GameSceneTest {
protected:
    void TearDown() override
    {
        Save::Setting::saveSettingSymbol = SaveSettingSymbol{};
        GameSceneTest::TearDown();
    }

    static bool SymbolShown(const BallItem& ball) { return ball.m_spriteRendererSymbol->GetGameObject().IsActiveInHierarchy(); }

    static std::vector<BallItem*> Balls(const GameManager& gm)
    {
        std::vector<BallItem*> balls;
        for (auto* bottle : gm.m_listBottleItem)
            for (auto* ball : bottle->m_arrayBallItems)
                if (ball)
                    balls.push_back(ball);
        return balls;
    }
};

TEST_F(BallSymbolView, SymbolsFollowTheSettingOnVisibleBallsOnly)
{
    // Bottle 0 from the bottom: a hidden 5, then 3 and 9; bottle 1: 12 and 0.
    SetBoard(5, {{105, 3, 9, -1}, {12, 0, -1, -1}, {-1, -1, -1, -1}});
    GameManager& gm = StartLevel(5);
    const auto balls = Balls(gm);
    ASSERT_EQ(balls.size(), 5u);
    // Off by default.
    EXPECT_FALSE(Save::Setting::saveSettingSymbol.EnableSymbol);
    for (const auto* ball : balls)
        EXPECT_FALSE(SymbolShown(*ball));

    Controller::Setting::ChangeSymbol();
    EXPECT_TRUE(Save::Setting::saveSettingSymbol.EnableSymbol);
    for (const auto* ball : balls) {
        const BallData& data = *ball->GetBallData();
        EXPECT_EQ(SymbolShown(*ball), !data.isHide) << "colour " << data.color;
        EXPECT_EQ(ball->m_spriteRendererSymbol->GetSpriteName(), "ball/symbol" + std::to_string(data.color + 1));
    }

    Controller::Setting::ChangeSymbol();
    for (const auto* ball : balls)
        EXPECT_FALSE(SymbolShown(*ball));
}

TEST_F(BallSymbolView, SettingTheSameValueAgainAnnouncesNothing)
{
    int changes = 0;
    const auto handle = Controller::Setting::m_eventChangeSymbol.Add([&] { ++changes; });
    Controller::Setting::SetSymbol(false);
    EXPECT_EQ(changes, 0);
    Controller::Setting::SetSymbol(true);
    Controller::Setting::SetSymbol(true);
    EXPECT_EQ(changes, 1);
    Controller::Setting::m_eventChangeSymbol.Remove(handle);
}

TEST_F(BallSymbolView, RebuiltBoardsLeaveNoListenersBehind)
{
    const std::size_t before = Controller::Setting::m_eventChangeSymbol.Count();
    SetBoard(5, {{1, 2, 3, -1}, {4, -1, -1, -1}});
    GameManager& gm = StartLevel(5);
    EXPECT_EQ(Controller::Setting::m_eventChangeSymbol.Count(), before + 4);
    // Binding the bottle again destroys its ball views and makes new ones.
    View(gm, 0).SetData(0, &gm.m_saveGameData->m_listBottleData[0], {});
    Frames(1);
    EXPECT_EQ(Controller::Setting::m_eventChangeSymbol.Count(), before + 4);
    Controller::Setting::ChangeSymbol();
    for (const auto* ball : Balls(gm))
        EXPECT_TRUE(SymbolShown(*ball));
}

TEST_F(BallSymbolView, AHiddenBallGetsItsSymbolWhenRevealed)
{
    Save::Setting::saveSettingSymbol.EnableSymbol = true;
    // Bottle 0: hidden 2 under a 4; pouring the 4 onto bottle 1 reveals the 2.
    SetBoard(5, {{102, 4, -1, -1}, {4, -1, -1, -1}, {-1, -1, -1, -1}});
    GameManager& gm = StartLevel(5);
    BallItem& hidden = *View(gm, 0).m_arrayBallItems[0];
    EXPECT_FALSE(SymbolShown(hidden));
    Tap(gm, 0);
    Seconds(0.3);
    Tap(gm, 1);
    // The reveal plays first: no symbol on the concealed look meanwhile.
    Seconds(0.25);
    EXPECT_FALSE(hidden.GetBallData()->isHide);
    EXPECT_FALSE(SymbolShown(hidden));
    Seconds(1.0);
    EXPECT_TRUE(SymbolShown(hidden));
    EXPECT_EQ(hidden.m_spriteRendererSymbol->GetSpriteName(), "ball/symbol3");
}

TEST_F(BallSymbolView, TheSymbolMovesAndFadesWithItsBall)
{
    Save::Setting::saveSettingSymbol.EnableSymbol = true;
    SetBoard(5, {{1, 6, 6, -1}, {-1, -1, -1, -1}});
    GameManager& gm = StartLevel(5, false);
    // The fade-in: the symbol takes the ball's alpha.
    const BallItem& first = *View(gm, 0).m_arrayBallItems[0];
    EXPECT_FLOAT_EQ(first.m_spriteRendererSymbol->GetColor().a, first.m_spriteRendererBall->GetColor().a);
    EXPECT_LT(first.m_spriteRendererSymbol->GetColor().a, 1.0f);
    for (int i = 0; i < 120 && !gm.IsBoardReady(); ++i)
        Frames(1);
    EXPECT_FLOAT_EQ(first.m_spriteRendererSymbol->GetColor().a, 1.0f);

    // Lift the two 6s and pour them: every frame the symbol sits on its ball.
    BallItem& moving = *View(gm, 0).m_arrayBallItems[2];
    Tap(gm, 0);
    Frames(3);
    Tap(gm, 1);
    float travelled = 0.0f;
    const auto start = moving.m_spriteRendererBall->GetTransform().GetPosition();
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        const auto ball = moving.m_spriteRendererBall->GetTransform().GetPosition();
        const auto symbol = moving.m_spriteRendererSymbol->GetTransform().GetPosition();
        EXPECT_NEAR(symbol.x, ball.x, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(symbol.y, ball.y, 1e-4f) << "frame " << frame;
        EXPECT_TRUE(SymbolShown(moving)) << "frame " << frame;
        travelled = std::max(travelled, std::abs(ball.x - start.x));
    }
    EXPECT_GT(travelled, 0.5f);
}

// A 14-bottle board, all 13 colours and some hidden balls, with symbols on, at a small phone and
// a tall one with a top inset; the pictures are written next to the build to be looked at.
struct SymbolShot {
    const char* name;
    int width, height;
    Engine::Rect safeArea;
};

class SymbolBoardScreenshot : public BallSymbolView, public testing::WithParamInterface<SymbolShot> {
protected:
    void SetUp() override { Open(GetParam().width, GetParam().height, GetParam().safeArea); }
};

TEST_P(SymbolBoardScreenshot, EveryVisibleBallShowsItsSymbol)
{
    ASSERT_TRUE(m_backendOk);
    Save::Setting::saveSettingSymbol.EnableSymbol = true;
    std::vector<std::array<int, 4>> rows;
    for (int b = 0; b < 13; ++b) {
        std::array<int, 4> row{};
        for (int s = 0; s < 4; ++s)
            row[static_cast<std::size_t>(s)] = (b + s) % 13 + (b % 4 == 0 && s < 2 ? 100 : 0);
        rows.push_back(row);
    }
    rows.push_back({-1, -1, -1, -1});
    SetBoard(40, rows);
    GameManager& gm = StartLevel(40);
    ASSERT_EQ(gm.m_listBottleItem.size(), 14u);
    Tap(gm, 1);
    Seconds(0.5);
    m_backend.Render(*m_world);
    ASSERT_TRUE(m_backend.SaveScreenshot(std::string(BALLPOUR_BINARY_DIR) + "/board_symbols_" + GetParam().name + ".png"));
    const auto view = Engine::View::Current();
    for (const auto* ball : Balls(gm)) {
        const BallData& data = *ball->GetBallData();
        EXPECT_EQ(SymbolShown(*ball), !data.isHide);
        // The symbol is drawn at least 9 pixels wide, so its shape can be made out.
        const auto corners = ball->m_spriteRendererSymbol->GetWorldCorners();
        ASSERT_TRUE(corners);
        const float width = view.WorldToScreen((*corners)[2]).x - view.WorldToScreen((*corners)[0]).x;
        EXPECT_GE(width * 0.5f, 9.0f) << GetParam().name;
    }
}

INSTANTIATE_TEST_SUITE_P(GameScene, SymbolBoardScreenshot,
                         testing::Values(SymbolShot{"450x800", 450, 800, {0, 0, 450, 800}},
                                         SymbolShot{"1080x2400_inset", 1080, 2400, {0, 0, 1080, 2300}}),
                         [](const testing::TestParamInfo<SymbolShot>& info) { return std::string("case") + std::to_string(info.index); });

} // namespace
