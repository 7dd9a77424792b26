// The level list over the shipped 3,000 levels, opened from the pause popup: only the rows in view
// exist, it opens at row J, a locked level ignores its tap and a cleared one starts a new game.
#include "LevelEndFixture.h"

#include "engine/render/RecyclingList.h"
#include "engine/render/RectTransform.h"
#include "engine/render/ScrollRect.h"
#include "engine/render/Text.h"
#include "game/levellist/LevelListRows.h"
#include "game/levellist/UILevelItem.h"
#include "game/levellist/UILevelScrollItem.h"
#include "game/levellist/UIPopupLevelList.h"
#include "ui/UIShake.h"

namespace LevelEndTest {
namespace {

class LevelListFlow : public LevelEndFixture {
protected:
    // Levels up to `lastCleared` cleared with an IQ, the next one open; then a game of level 3 and
    // the list opened from its pause popup.
    UIPopupLevelList& OpenFromPause(int lastCleared)
    {
        for (LevelData& data : Data::Level::levelDatas) {
            data.saveData->state = data.level <= lastCleared ? LOCK_STATE::COMPLETE
                                   : data.level == lastCleared + 1 ? LOCK_STATE::OPEN
                                                                   : LOCK_STATE::CLOSE;
            data.saveData->i = data.level <= lastCleared ? 100 + data.level : 0;
        }
        StartGame(3, {{0, 0, 0, 1}, {1, 1, 1, -1}, {0, -1, -1, -1}});
        EXPECT_TRUE(Tap("m_btnPause"));
        harness.Seconds(0.6);
        EXPECT_TRUE(Tap("m_btnLevel"));
        harness.Frames(3);
        UIPopupLevelList* list = UIManager::Instance().GetOpenPopup<UIPopupLevelList>();
        EXPECT_NE(list, nullptr);
        return *list;
    }

    // The visible button of a level, or null.
    static UILevelItem* FindItem(UIPopupLevelList& list, int level)
    {
        for (int row = list.scroller->GetFirstVisibleIndex(); row <= list.scroller->GetLastVisibleIndex(); ++row)
            if (Engine::SceneObject* cell = list.scroller->GetVisibleCell(row))
                for (UILevelItem* item : cell->GetComponent<UILevelScrollItem>()->m_arrayLevelItem)
                    if (item->GetGameObject().IsActiveSelf() && item->m_levelData && item->m_levelData->level == level)
                        return item;
        return nullptr;
    }
};

TEST_F(LevelListFlow, OpensAtRowJWithOnlyTheRowsInView)
{
    ASSERT_EQ(Data::Level::levelDatas.size(), 3000u);
    UIPopupLevelList& list = OpenFromPause(1499);
    const float viewport = list.scroller->GetScrollRect()->GetViewportLength();
    EXPECT_EQ(list.GetJumpRow(), LevelListRows::GetJumpRow(3000, 1500, viewport));
    EXPECT_EQ(list.scroller->GetFirstVisibleIndex(), list.GetJumpRow());
    EXPECT_EQ(list.GetCellCount(*list.scroller), 600);
    EXPECT_LE(list.scroller->GetLiveCount(), 10u);
    // The last open level is in view, drawn as open.
    UILevelItem* open = FindItem(list, 1500);
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->m_objOpen->IsActiveSelf());
    EXPECT_FALSE(open->m_objComplete->IsActiveSelf());
    EXPECT_EQ(open->m_textLevel->GetFontSize(), 42);
    UILevelItem* cleared = FindItem(list, 1499);
    ASSERT_NE(cleared, nullptr);
    EXPECT_TRUE(cleared->m_objComplete->IsActiveSelf());
    EXPECT_EQ(cleared->m_textIQ->GetText(), "IQ <color=#FFFA6A>1599</color>");
    EXPECT_EQ(cleared->m_textLevel->GetFontSize(), 36);

    // Scrolling to the bottom rebinds pooled rows instead of making new ones.
    list.scroller->JumpToIndex(599);
    harness.Frames(2);
    EXPECT_LE(list.scroller->GetLiveCount() + list.scroller->GetPooledCount(), 20u);
    ASSERT_NE(FindItem(list, 1), nullptr);
}

TEST_F(LevelListFlow, ALastOpenLevelNearTheTopOpensAtTheTop)
{
    UIPopupLevelList& list = OpenFromPause(2990);
    EXPECT_EQ(list.GetJumpRow(), 0);
    EXPECT_EQ(list.scroller->GetFirstVisibleIndex(), 0);
    EXPECT_NE(FindItem(list, 3000), nullptr);
}

// Rows wind: the button order alternates from row to row, and each row's link down sits above
// the end where the row below goes on.
TEST_F(LevelListFlow, RowsRunInTurnsLeftToRightAndRightToLeft)
{
    UIPopupLevelList& list = OpenFromPause(3);
    list.scroller->JumpToIndex(597);
    harness.Frames(2);
    auto row = [&](int index) { return list.scroller->GetVisibleCell(index)->GetComponent<UILevelScrollItem>(); };
    ASSERT_NE(list.scroller->GetVisibleCell(599), nullptr);
    ASSERT_NE(list.scroller->GetVisibleCell(598), nullptr);
    // Row 599 (odd) ascends left to right: 1..5; row 598 (even) right to left: 10..6.
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(row(599)->m_arrayLevelItem[static_cast<std::size_t>(k)]->m_levelData->level, 1 + k);
        EXPECT_EQ(row(598)->m_arrayLevelItem[static_cast<std::size_t>(k)]->m_levelData->level, 10 - k);
    }
    EXPECT_FALSE(row(599)->m_objPathDownLeft->IsActiveSelf()); // the last row leads nowhere
    EXPECT_FALSE(row(599)->m_objPathDownRight->IsActiveSelf());
    EXPECT_TRUE(row(598)->m_objPathDownRight->IsActiveSelf()); // 6 above 5
}

// The top row of a catalogue of 12: levels 11 and 12 on the two right-hand buttons, running right
// to left, the other places empty and the path only between the two.
TEST_F(LevelListFlow, TheTopRowOfTwelveLevelsShowsTwoButtonsOnTheRight)
{
    std::vector<LevelData> twelve(Data::Level::levelDatas.begin(), Data::Level::levelDatas.begin() + 12);
    const auto rows = LevelListRows::BuildRows(twelve);
    Engine::SceneObject* cell = Engine::Templates::Instantiate("UILevelScrollItem");
    ASSERT_NE(cell, nullptr);
    harness.Frames(1);
    auto* row = cell->GetComponent<UILevelScrollItem>();
    LevelData* chosen = nullptr;
    row->SetData(rows[0], [&](LevelData* level) { chosen = level; }, false, false);
    std::vector<int> shown;
    for (UILevelItem* item : row->m_arrayLevelItem)
        shown.push_back(item->GetGameObject().IsActiveSelf() ? item->m_levelData->level : 0);
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 12, 11}));
    Engine::RectTransform* path = row->m_rectPath;
    EXPECT_FLOAT_EQ(path->GetSizeDelta().x, 120.0f);
    EXPECT_FLOAT_EQ(path->GetAnchoredPosition().x, 180.0f);
    EXPECT_TRUE(row->m_objPathDownRight->IsActiveSelf());
    row->m_arrayLevelItem[4]->OnClickLevel();
    EXPECT_EQ(chosen, &twelve[10]);

    // Rebound to the bottom row of the same list (even, the last): levels 1 to 5 right to left.
    row->SetData(rows[2], [&](LevelData* level) { chosen = level; }, false, true);
    shown.clear();
    for (UILevelItem* item : row->m_arrayLevelItem)
        shown.push_back(item->GetGameObject().IsActiveSelf() ? item->m_levelData->level : 0);
    EXPECT_EQ(shown, (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_FLOAT_EQ(path->GetSizeDelta().x, 480.0f);
    EXPECT_FALSE(row->m_objPathDownLeft->IsActiveSelf());
    EXPECT_FALSE(row->m_objPathDownRight->IsActiveSelf());
    Engine::SceneObject::Destroy(cell);
}

TEST_F(LevelListFlow, ALockedLevelIgnoresItsTapButShakes)
{
    UIPopupLevelList& list = OpenFromPause(1499);
    UILevelItem* locked = FindItem(list, 1502);
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->m_textLevel->m_color, Engine::Color::White()) << "a locked level reads white on its grey pad";
    locked->OnClickLevel();
    harness.Frames(2);
    const UIShake* shake = locked->GetGameObject().GetComponent<UIShake>();
    EXPECT_TRUE(shake && shake->IsShaking()) << "the locked level answers with a shake";
    harness.Seconds(1.0);
    EXPECT_FALSE(shake && shake->IsShaking());
    EXPECT_NE(UIManager::Instance().GetOpenPopup<UIPopupLevelList>(), nullptr);
    EXPECT_FALSE(UIManager::Instance().IsSceneChanging());
    EXPECT_TRUE(Save::Ingame::saveIngame.m_isPlaying);
    EXPECT_EQ(Data::Level::currentLevel, 3);
}

TEST_F(LevelListFlow, AClearedLevelStartsANewGameInPlaceOfTheOneInProgress)
{
    UIPopupLevelList& list = OpenFromPause(1499);
    UILevelItem* cleared = FindItem(list, 1497);
    ASSERT_NE(cleared, nullptr);
    cleared->OnClickLevel();
    harness.Seconds(2.0);
    EXPECT_EQ(UIManager::Instance().GetOpenPopup<UIPopupLevelList>(), nullptr);
    EXPECT_EQ(Data::Level::currentLevel, 1497);
    EXPECT_FALSE(Data::Level::isFirstClearMap);
    EXPECT_EQ(Engine::Templates::GetActiveSceneName(), "SceneGame");
    GameManager* game = GameManager::Find();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->m_saveGameData->m_level, 1497);
}

TEST_F(LevelListFlow, TheCloseButtonAndTheBackKeyCloseIt)
{
    OpenFromPause(10);
    UIManager::Instance().AndroidBackKey();
    harness.Frames(2);
    EXPECT_EQ(UIManager::Instance().GetOpenPopup<UIPopupLevelList>(), nullptr);
    ASSERT_TRUE(Tap("m_btnLevel"));
    harness.Frames(3);
    ASSERT_NE(UIManager::Instance().GetOpenPopup<UIPopupLevelList>(), nullptr);
    ASSERT_TRUE(Tap("m_btnClose"));
    EXPECT_EQ(UIManager::Instance().GetOpenPopup<UIPopupLevelList>(), nullptr);
}

} // namespace
} // namespace LevelEndTest
