// Boards rendered offscreen at phone sizes: every bottle lies inside the safe area, clear of its
// neighbours, and the picture is written next to the build for a look by eye.
#include "GameSceneFixture.h"

#include "engine/input/Pointer.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Image.h"
#include "game/scene/UIPopupTutorial.h"
#include "ui/UIManager.h"

namespace {

struct ShotCase {
    const char* name;
    int width, height;
    Engine::Rect safeArea;
    int level;
    bool addBottle;
};

class BoardScreenshot : public GameSceneTest, public testing::WithParamInterface<ShotCase> {
protected:
    void SetUp() override
    {
        const auto& c = GetParam();
        Open(c.width, c.height, c.safeArea);
    }
};

TEST_P(BoardScreenshot, BottlesFitTheSafeArea)
{
    const auto& c = GetParam();
    ASSERT_TRUE(m_backendOk);
    GameManager& gm = StartLevel(c.level);
    if (c.addBottle)
        gm.AddBottle();
    // Lift a run so that the picture shows a selection too.
    Tap(gm, 0);
    Seconds(1.0);
    m_backend.Render(*m_world);
    const std::string shot = std::string(BALLPOUR_BINARY_DIR) + "/board_" + c.name + ".png";
    ASSERT_TRUE(m_backend.SaveScreenshot(shot));

    // Screen rectangle of each bottle sprite (top-left origin).
    const float safeTop = static_cast<float>(c.height) - (c.safeArea.y + c.safeArea.height);
    const float safeBottom = static_cast<float>(c.height) - c.safeArea.y;
    std::vector<Engine::Rect> rects;
    for (auto* view : gm.m_listBottleItem) {
        const auto corners = view->m_spriteRendererBottle->GetWorldCorners();
        ASSERT_TRUE(corners);
        const auto view2 = Engine::View::Current();
        const auto bl = view2.WorldToScreen((*corners)[0]);
        const auto tr = view2.WorldToScreen((*corners)[2]);
        const Engine::Rect r{bl.x, tr.y, tr.x - bl.x, bl.y - tr.y};
        EXPECT_GE(r.x, 0.0f);
        EXPECT_LE(r.x + r.width, static_cast<float>(c.width));
        EXPECT_GE(r.y, safeTop) << c.name;
        EXPECT_LE(r.y + r.height, safeBottom) << c.name;
        // Bottles stay large enough to tap: at least 44 reference pixels wide.
        EXPECT_GE(r.width / (static_cast<float>(c.width) / 720.0f), 44.0f);
        rects.push_back(r);
    }
    for (std::size_t a = 0; a < rects.size(); ++a)
        for (std::size_t b = a + 1; b < rects.size(); ++b) {
            const bool overlap = rects[a].x < rects[b].x + rects[b].width && rects[b].x < rects[a].x + rects[a].width &&
                                 rects[a].y < rects[b].y + rects[b].height && rects[b].y < rects[a].y + rects[a].height;
            EXPECT_FALSE(overlap) << "bottles " << a << " and " << b;
        }
}

INSTANTIATE_TEST_SUITE_P(GameScene, BoardScreenshot, testing::Values(
    ShotCase{"1080x1920", 1080, 1920, {0, 0, 1080, 1920}, 40, false},
    ShotCase{"1080x2400_inset", 1080, 2400, {0, 0, 1080, 2300}, 400, false},
    ShotCase{"1080x2400_inset_15", 1080, 2400, {0, 0, 1080, 2300}, 2500, true},
    ShotCase{"720x1280_hidden", 720, 1280, {0, 0, 720, 1280}, 5, false}
), [](const testing::TestParamInfo<ShotCase>& info) { return std::string("case") + std::to_string(info.index); });

} // namespace

namespace {

// A bottle completed a moment ago: cap on, particles flying, the bottle dipping.
TEST_F(GameSceneTest, CompletedBottleScreenshot)
{
    ASSERT_TRUE(m_backendOk);
    SetBoard(9, {{2, 2, 2, -1}, {0, 1, 2, -1}, {1, 1, 1, 1}, {0, 0, 0, -1}, {-1, -1, -1, -1}});
    GameManager& gm = StartLevel(9);
    Tap(gm, 1);
    Tap(gm, 0);
    Seconds(0.45);
    m_backend.Render(*m_world);
    ASSERT_TRUE(m_backend.SaveScreenshot(std::string(BALLPOUR_BINARY_DIR) + "/board_complete.png"));
    EXPECT_TRUE(View(gm, 0).m_objCap->IsActiveInHierarchy());
    EXPECT_TRUE(View(gm, 2).m_objCap->IsActiveInHierarchy());
    EXPECT_FALSE(View(gm, 1).m_objCap->IsActiveInHierarchy());
    int live = 0;
    for (auto* variant : View(gm, 0).m_arrayCompleteParticle)
        if (variant->IsActiveInHierarchy())
            live += static_cast<int>(variant->GetComponent<Engine::ParticleBurst>()->GetLiveCount());
    EXPECT_GT(live, 0);
}

} // namespace

namespace {

// The level 1 tutorial: the hand points at the top ball of bottle 0 under the text card.
TEST_F(GameSceneTest, TutorialScreenshot)
{
    ASSERT_TRUE(m_backendOk);
    GameManager& gm = StartLevel(1);
    Seconds(0.8);
    m_backend.Render(*m_world);
    ASSERT_TRUE(m_backend.SaveScreenshot(std::string(BALLPOUR_BINARY_DIR) + "/board_tutorial.png"));
    // The hand's fingertip (its pivot) sits on the top ball of bottle 0.
    auto* popup = UIManager::Instance().GetOpenPopup<UIPopupTutorial>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsHandShown());
    const auto hand = popup->m_imgHand->GetTransform().GetPosition();
    const auto ball = View(gm, 0).m_arrayBallItems[3]->GetTransform().GetPosition();
    EXPECT_NEAR(hand.x, ball.x, 0.01f);
    EXPECT_NEAR(hand.y, ball.y, 0.01f);
}

} // namespace
