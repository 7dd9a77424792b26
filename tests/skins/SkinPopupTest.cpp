// The skin popup reached from the pause popup: one entry per table row under its tab, the tabs'
// lists and alerts, selecting and equipping with the board and the background redrawn at once,
// buying with enough gems and being sent to the shop without, the selection reset on closing,
// and a skin row without a picture drawn with a stand-in.
#include "SkinScreenFixture.h"

#include "data/save/Save.h"
#include "engine/core/Log.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "ui/gem/UIGem.h"
#include "features/shop/UIPopupShop.h"
#include "engine/render/Button.h"
#include "data/controller/ControllerSkin.h"
#include "features/skin/UIBackground.h"
#include "game/scene/GameManager.h"
#include "game/view/BottleItem.h"
#include "features/pause/UIPopupPause.h"

namespace SkinTest {
namespace {

namespace Skin = Controller::Skin;

// Walks through the skin popup on a running game by tapping its buttons and entries, then compares
// three things: the static selection and save data, the popup's own widgets, and the board and
// background behind it. The popup is opened from the pause popup, which stays beneath it and shows
// an alert of its own. Skin rows are often changed directly to reach a state quickly, and this is
// done before the popup opens, so that its entries are drawn from the changed rows.
class SkinPopupTest : public SkinScreenFixture {};

TEST_F(SkinPopupTest, EveryTableRowHasItsEntryUnderItsTabAndOnlyTheChosenTabIsShown)
{
    UIPopupSkin* popup = OpenSkinPopupFromPause();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_arrayCapSkinItem.size(), Data::Skin::skinCapDatas.size());
    EXPECT_EQ(popup->m_arrayBottleSkinItem.size(), Data::Skin::skinBottleDatas.size());
    EXPECT_EQ(popup->m_arrayBGSkinItem.size(), Data::Skin::skinBGDatas.size());
    ASSERT_FALSE(popup->m_arrayBGSkinItem.empty());
    // Picture numbers start at 1 and indexes at 0, so the last background, index size - 1, carries
    // the table size as its number.
    EXPECT_EQ(popup->m_arrayBGSkinItem.back()->m_imgIcon->GetSpriteName(),
              "bg_icon/skin_bg_icon" + std::to_string(Data::Skin::skinBGDatas.size()));

    struct Case {
        const char* tab;
        Engine::CanvasGroup* shown;
    };
    // The popup opens on the caps, so their tab comes last: each tap then really changes the list,
    // and the caps are checked after having been hidden.
    const Case cases[] = {{"m_btnBottle", popup->m_canvasGroupRootBottle},
                          {"m_btnBG", popup->m_canvasGroupRootBG},
                          {"m_btnCap", popup->m_canvasGroupRootCap}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Tap(c.tab)) << c.tab;
        for (Engine::CanvasGroup* group : {popup->m_canvasGroupRootCap, popup->m_canvasGroupRootBottle, popup->m_canvasGroupRootBG}) {
            const bool isShown = group == c.shown;
            EXPECT_EQ(group->GetAlpha(), isShown ? 1.0f : 0.0f) << c.tab;
            // Transparency alone is not enough. The lists share the popup, and a hidden one that
            // still blocked raycasts could catch taps meant for the list on show.
            EXPECT_EQ(group->GetBlocksRaycasts(), isShown) << c.tab;
            EXPECT_EQ(group->IsInteractable(), isShown) << c.tab;
        }
    }
}

TEST_F(SkinPopupTest, EquippingRedrawsEveryBottleAndTheBackgroundAtOnce)
{
    // Opened in the save rows beforehand, because a tap equips only an open skin and would merely
    // select a locked one.
    for (SKIN_TYPE type : {SKIN_TYPE::CAP, SKIN_TYPE::BOTTLE, SKIN_TYPE::BG})
        Skin::GetSkinData(type, 3)->saveData->open = true;
    UIPopupSkin* popup = OpenSkinPopupFromPause();
    ASSERT_NE(popup, nullptr);
    GameManager* game = GameManager::Find();
    ASSERT_NE(game, nullptr);
    UIBackground* background = nullptr;
    // The background is no part of the popup, so the scene roots are searched, and the first one
    // found is kept.
    for (const auto& root : harness.world->GetRoots())
        if (!background)
            background = root->GetComponentInChildren<UIBackground>();
    ASSERT_NE(background, nullptr);

    // No tab is tapped first, since the popup starts on the caps.
    ASSERT_TRUE(TapItem(popup->m_arrayCapSkinItem, 3));
    ASSERT_TRUE(Tap("m_btnBottle"));
    ASSERT_TRUE(TapItem(popup->m_arrayBottleSkinItem, 3));
    ASSERT_TRUE(Tap("m_btnBG"));
    ASSERT_TRUE(TapItem(popup->m_arrayBGSkinItem, 3));
    EXPECT_EQ(Save::UserData::userSave.capSkinIndex, 3);
    EXPECT_EQ(Save::UserData::userSave.bottleSkinIndex, 3);
    EXPECT_EQ(Save::UserData::userSave.bgSkinIndex, 3);
    // The popup is still open here, so the board must have followed the change events and not the
    // closing. Index 3 is drawn with picture 4.
    for (BottleItem* bottle : game->m_listBottleItem) {
        EXPECT_EQ(bottle->m_spriteRendererBottle->GetSpriteName(), "bottle/bottle4");
        EXPECT_EQ(bottle->m_spriteRendererCapCat->GetSpriteName(), "cap/cap4");
    }
    EXPECT_EQ(background->m_imgPattern->GetSpriteName(), "pattern/pattern4");
    // Entry 3 is marked as in use, while entry 0, equipped until now, falls back to the mark of a
    // skin that is merely open.
    EXPECT_EQ(popup->m_arrayBGSkinItem[3]->m_canvasGroupUse->GetAlpha(), 1.0f);
    EXPECT_EQ(popup->m_arrayBGSkinItem[0]->m_canvasGroupOpen->GetAlpha(), 1.0f);
    EXPECT_FALSE(IsShown(&popup->m_btnBuy->GetGameObject())) << "an open skin has nothing to buy";
}

TEST_F(SkinPopupTest, BuyingALockedSkinWithEnoughGemsOpensItAndOtherwiseTheShopOpens)
{
    struct Case {
        int gems;
        bool bought;
        int gemsAfter;
    };
    const SkinData& bottle = *Skin::GetSkinData(SKIN_TYPE::BOTTLE, 2);
    // The balances are set around the price from the table, so the cases hold when that price
    // changes: 50 over leaves 50, the exact price leaves 0, and one gem short leaves the balance
    // as it was.
    const Case cases[] = {{bottle.price + 50, true, 50}, {bottle.price, true, 0}, {bottle.price - 1, false, bottle.price - 1}};
    for (const Case& c : cases) {
        Save::UserData::userSave.gem = c.gems;
        // An earlier row may have bought the bottle, so it is locked again before the popup draws
        // its entry.
        Skin::GetSkinData(SKIN_TYPE::BOTTLE, 2)->saveData->open = false;
        UIPopupSkin* popup = OpenSkinPopupFromPause();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(Tap("m_btnBottle"));
        ASSERT_TRUE(TapItem(popup->m_arrayBottleSkinItem, 2));
        EXPECT_EQ(Save::UserData::userSave.bottleSkinIndex, 0) << "a locked skin is only selected";
        EXPECT_TRUE(IsShown(popup->m_arrayBottleSkinItem[2]->m_objSelect)) << c.gems;
        ASSERT_TRUE(IsShown(&popup->m_btnBuy->GetGameObject())) << c.gems;
        EXPECT_EQ(popup->m_textPrice->GetText(), std::to_string(bottle.price));
        ASSERT_TRUE(Tap("m_btnBuy"));
        // Gives the shop time to open in the case where the gems fall short.
        harness.Seconds(0.5);
        EXPECT_EQ(Save::UserData::userSave.gem, c.gemsAfter) << c.gems;
        EXPECT_EQ(bottle.saveData->open, c.bought) << c.gems;
        EXPECT_EQ(UIManager::Instance().GetOpenPopup<UIPopupShop>() != nullptr, !c.bought) << c.gems;
        if (c.bought) {
            EXPECT_FALSE(IsShown(&popup->m_btnBuy->GetGameObject()));
            EXPECT_EQ(popup->m_arrayBottleSkinItem[2]->m_canvasGroupOpen->GetAlpha(), 1.0f) << "bought, not in use";
        }
        // Closes the shop as well, which would otherwise still be found open in the next row.
        UIManager::Instance().CloseAllPopup();
        harness.Seconds(0.5);
    }
}

TEST_F(SkinPopupTest, TheGemCounterOnTopShowsTheBalanceAndOpensTheShop)
{
    Save::UserData::userSave.gem = 321;
    UIPopupSkin* popup = OpenSkinPopupFromPause();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->m_uiGem, nullptr);
    EXPECT_EQ(popup->m_uiGem->m_textGemCount->GetText(), "321");
    // Tapped through the object, not by name: the pause popup beneath has an m_btnShop too.
    ASSERT_TRUE(TapOn(&popup->m_uiGem->m_btnShop->GetGameObject()));
    harness.Seconds(0.5);
    EXPECT_NE(UIManager::Instance().GetOpenPopup<UIPopupShop>(), nullptr);
    EXPECT_NE(UIManager::Instance().GetOpenPopup<UIPopupSkin>(), nullptr) << "the shop opens on top";
}

TEST_F(SkinPopupTest, LeavingATabSwitchesItsAlertOffAndClosingResetsTheSelection)
{
    // Done before the game starts, so both the pause popup and the skin popup find the alerts
    // already on when they open.
    Controller::Links::unlockSkins(10); // the first clear of level 10: a cap and a bottle open
    ASSERT_TRUE(Data::Skin::m_isNewCapAlert);
    ASSERT_TRUE(Data::Skin::m_isNewBottleAlert);
    StartGame(6, kBoard);
    ASSERT_TRUE(Tap("m_btnPause"));
    harness.Seconds(0.5);
    UIPopupPause* pause = UIManager::Instance().GetOpenPopup<UIPopupPause>();
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(IsShown(pause->m_objSkinAlert));
    ASSERT_TRUE(Tap("m_btnSkin"));
    harness.Seconds(0.5);
    UIPopupSkin* popup = UIManager::Instance().GetOpenPopup<UIPopupSkin>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(IsShown(popup->m_objAlertCap));
    EXPECT_TRUE(IsShown(popup->m_objAlertBottle));
    EXPECT_TRUE(IsShown(popup->m_arrayCapSkinItem[1]->m_objAlertNew));
    EXPECT_FALSE(IsShown(popup->m_arrayCapSkinItem[0]->m_objAlertNew));
    EXPECT_FALSE(IsShown(popup->m_arrayCapSkinItem[1]->m_objSelect)) << "nothing selected on the first opening";

    // Leaving the caps counts as having seen them: the tab's alert and the new mark on its entry
    // go together, while the bottles keep theirs until their tab is left in turn.
    ASSERT_TRUE(Tap("m_btnBottle"));
    EXPECT_FALSE(Data::Skin::m_isNewCapAlert);
    EXPECT_FALSE(IsShown(popup->m_objAlertCap));
    EXPECT_FALSE(IsShown(popup->m_arrayCapSkinItem[1]->m_objAlertNew));
    EXPECT_TRUE(IsShown(pause->m_objSkinAlert)) << "the bottle alert is still on";
    // Level 10 opened a single bottle, so this one is locked and the tap moves only the selection.
    // That gives the reset on closing something to undo.
    ASSERT_TRUE(TapItem(popup->m_arrayBottleSkinItem, 4));

    ASSERT_TRUE(Tap("m_btnClose"));
    harness.Seconds(0.5);
    EXPECT_EQ(UIManager::Instance().GetOpenPopup<UIPopupSkin>(), nullptr);
    EXPECT_FALSE(Data::Skin::m_isNewBottleAlert) << "closed on the bottle tab";
    EXPECT_FALSE(IsShown(pause->m_objSkinAlert));
    // Selected and equipped were apart after the tap on bottle 4. Caps were never tapped, so their
    // selection goes from none to the equipped one.
    EXPECT_EQ(Data::Skin::selectBottleSkinIndex, Save::UserData::userSave.bottleSkinIndex);
    EXPECT_EQ(Data::Skin::selectCapSkinIndex, Save::UserData::userSave.capSkinIndex);

    ASSERT_TRUE(Tap("m_btnSkin"));
    harness.Seconds(0.5);
    // The pointer comes from the first opening, so this relies on the popup object being kept on
    // closing and shown again. Entry 0 is highlighted now because the reset selected it.
    EXPECT_TRUE(IsShown(popup->m_arrayCapSkinItem[0]->m_objSelect)) << "reopening highlights the equipped skin";
}

TEST_F(SkinPopupTest, ASkinRowWithoutAPictureShowsAStandInAndTheBoardKeepsTheDefault)
{
    // The table row below keeps the address of this local, so the row has to leave the table
    // before the test returns.
    SaveSkin missing(50, true);
    // Index 50 differs from the row's place at the end of the table. The picture name follows the
    // index, giving cap/cap51, while the entry is found by its place.
    Data::Skin::skinCapDatas.push_back({50, 0, 0, false, &missing});
    // Set up before the popup opens, because the missing picture is reported while the entries are
    // drawn.
    Engine::Log::Capture log;
    UIPopupSkin* popup = OpenSkinPopupFromPause();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->m_arrayCapSkinItem.size(), Data::Skin::skinCapDatas.size());
    UISkinItem* item = popup->m_arrayCapSkinItem.back();
    EXPECT_EQ(item->m_imgIcon->GetSpriteName(), "ui/skin_missing");
    EXPECT_NE(item->m_imgIcon->GetSprite(), nullptr) << "the stand-in is visible";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "cap/cap51"));
    ASSERT_TRUE(TapItem(popup->m_arrayCapSkinItem, popup->m_arrayCapSkinItem.size() - 1));
    // The save takes the row's index, 50, and not its position in the list. The missing picture
    // does not stop the skin from being equipped; only the board falls back to the first cap.
    EXPECT_EQ(Save::UserData::userSave.capSkinIndex, 50);
    for (BottleItem* bottle : GameManager::Find()->m_listBottleItem)
        EXPECT_EQ(bottle->m_spriteRendererCapCat->GetSpriteName(), "cap/cap1");
    // The popup is closed before its last row is removed, and then the equipped index is put back,
    // since 50 would otherwise point to a row that no longer exists.
    UIManager::Instance().CloseAllPopup();
    harness.Seconds(0.5);
    Data::Skin::skinCapDatas.pop_back();
    Save::UserData::userSave.capSkinIndex = 0;
}

} // namespace
} // namespace SkinTest
