// What the two bars show: the item badges or advertisement icons, granted items only after the
// next start, the level number and texts in the current language, the grey extra-bottle button,
// the new-skin marker that goes at the first skin-alert change, the daily-mission marker.
#include "HudFixture.h"

#include "data/controller/ControllerSetting.h"
#include "data/runtime/Data.h"
#include "data/translate/TranslateManager.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "game/hud/UIIngameBottom.h"
#include "game/hud/UIIngameTop.h"
#include "data/controller/ControllerItem.h"
#include "features/pause/UIPopupPause.h"

namespace HudTest {
namespace {

// Each row is one bottle, bottom slot first, with -1 for an empty slot: the second holds three
// balls of 3 and one gap, the third is empty. No test here pours; the board only gives the scene a
// game to load.
const std::vector<std::array<int, 4>> kBoard = {{1, 1, 2, 2}, {3, 3, 3, -1}, {-1, -1, -1, -1}, {2, 1, -1, -1}};

class HudBarsTest : public HudFixture {
protected:
    // Searches the world at each call, so after another StartGame it finds the bar of the current
    // scene. The result is dereferenced unchecked, so a scene must be loaded first.
    UIIngameTop& Top() { return *harness.world->FindObjectOfType<UIIngameTop>(); }
    UIIngameBottom& Bottom() { return *harness.world->FindObjectOfType<UIIngameBottom>(); }
};

TEST_F(HudBarsTest, CountsShowABadgeOrTheAdvertisementIcon)
{
    struct Row {
        int count;
        const char* label;
        bool badge, adsIcon;
    };
    // The badge needs a count above 0; 0 and below give the advertisement icon. The label is a
    // plus sign before the number whatever its sign, hence "+-2".
    const Row rows[] = {{0, "+0", false, true}, {1, "+1", true, false}, {12, "+12", true, false}, {-2, "+-2", false, true}};
    StartGame(6, kBoard);
    UIIngameBottom& bar = Bottom();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.count);
        SetItemCount(ITEM_TYPE::UNDO, row.count);
        // One more than the undo count, so that the two buttons differ: at 0 undo shows its icon
        // while hint shows the badge "+1". A bar that mixed up the two items would fail here.
        SetItemCount(ITEM_TYPE::HINT, row.count + 1);
        // The counts were written straight into the save data, which tells nobody; the bar rereads
        // them on this event.
        Controller::Item::m_eventChangeItemCount.Invoke();
        EXPECT_EQ(bar.m_textUndoCount->GetText(), row.label);
        EXPECT_EQ(bar.m_objUndoCount->IsActiveSelf(), row.badge);
        EXPECT_EQ(bar.m_objUndoAdsIcon->IsActiveSelf(), row.adsIcon);
        EXPECT_EQ(bar.m_textHintCount->GetText(), "+" + std::to_string(row.count + 1));
        EXPECT_EQ(bar.m_objHintCount->IsActiveSelf(), row.count + 1 > 0);
        EXPECT_EQ(bar.m_objHintAdsIcon->IsActiveSelf(), row.count + 1 <= 0);
    }
}

TEST_F(HudBarsTest, GrantedItemsAppearOnlyAfterTheNextStart)
{
    SetItemCount(ITEM_TYPE::HINT, 2);
    StartGame(6, kBoard);
    Controller::Item::AddPreItem(ITEM_TYPE::HINT, 5);
    // Even a refresh leaves the label at 2, because the granted 5 is not part of the count until
    // CheckPrevItem runs.
    Controller::Item::m_eventChangeItemCount.Invoke();
    EXPECT_EQ(Bottom().m_textHintCount->GetText(), "+2");
    // The next start adds the grant; the bar shows it when the scene is opened again.
    Controller::Item::CheckPrevItem();
    StartGame(6, kBoard);
    EXPECT_EQ(Bottom().m_textHintCount->GetText(), "+7");
    // 2 + 5 gave the 7 above, and the pending amount is back at 0, so it cannot be added a second
    // time.
    EXPECT_EQ(Data::Item::GetItemData(ITEM_TYPE::HINT)->saveData->prevAddCount, 0);
}

TEST_F(HudBarsTest, AnItemWithoutItsRecordIsLoggedAndNeverSendsToAnAdvertisement)
{
    ads.mode = FakeRewardAds::MODE::REWARD;
    StartGame(6, kBoard);
    auto& items = Data::Item::items;
    const auto kept = items;
    // Removed only after the scene has loaded, so the tap itself meets the missing record. The
    // list is shared static data, which is why a copy is kept and put back at the end.
    std::erase_if(items, [](const ItemData& item) { return item.type == ITEM_TYPE::UNDO; });
    Engine::Log::Capture log;
    ASSERT_TRUE(Tap("m_btnUndo"));
    EXPECT_EQ(ads.shown, 0);
    EXPECT_EQ(UIManager::Instance().GetCurrentOpenPopup(), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "No item data for item type 1"));
    // The hint still works.
    SetItemCount(ITEM_TYPE::HINT, 0);
    ASSERT_TRUE(Tap("m_btnHint"));
    // The request alone is counted; the reward stays queued, as this test never calls Deliver.
    EXPECT_EQ(ads.shown, 1);
    items = kept;
}

TEST_F(HudBarsTest, LevelNumberAndTextsFollowTheLanguage)
{
    StartGame(17, kBoard);
    UIIngameTop& top = Top();
    EXPECT_EQ(top.m_textLevelValue->GetText(), "17");
    const TranslateManager& translate = TranslateManager::Instance();
    EXPECT_EQ(top.m_textLevel->GetText(), translate.GetTranslateText("Normal23"));
    EXPECT_EQ(top.m_textSkip->GetText(), translate.GetTranslateText("Normal266"));
    // A copy, because the label's own text is replaced when the language changes.
    const std::string englishSkip = top.m_textSkip->GetText();
    // Through the list to Thai: its own font and its own text.
    while (translate.GetCurrent() != TranslateManager::LANGUAGE_TYPE::TH)
        Controller::Setting::ChangeLanguage();
    EXPECT_EQ(top.m_textSkip->GetText(), translate.GetTranslateText("Normal266"));
    // The comparison with the table would also pass if Thai had the English words; this one rules
    // that out.
    EXPECT_NE(top.m_textSkip->GetText(), englishSkip);
    EXPECT_EQ(top.m_textSkip->GetFont(), translate.GetThaiBoldFont());
    Controller::Setting::ChangeLanguage();
    EXPECT_EQ(top.m_textSkip->GetFont(), translate.GetDefaultFont());
}

TEST_F(HudBarsTest, ExtraBottleButtonTurnsGreyOnceAddedAndFurtherPressesOnlyClick)
{
    ads.mode = FakeRewardAds::MODE::REWARD;
    StartGame(6, kBoard);
    UIIngameTop& top = Top();
    const Engine::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    for (Engine::Image* image : {top.m_imgAddBottlePad, top.m_imgAddBottleAdsIcon, top.m_imgAddBottleIcon})
        EXPECT_EQ(image->GetColor(), Engine::Color::White());
    ASSERT_TRUE(Tap("m_btnAddBottle"));
    // The reward adds the bottle, so nothing turns grey until it is handed over here.
    ads.Deliver();
    harness.Frames(1);
    for (Engine::Image* image : {top.m_imgAddBottlePad, top.m_imgAddBottleAdsIcon, top.m_imgAddBottleIcon})
        EXPECT_EQ(image->GetColor(), grey);
    const std::size_t bottles = Save::Ingame::saveIngame.m_listBottleData.size();
    ASSERT_TRUE(Tap("m_btnAddBottle"));
    // Had the second tap queued another reward, it would run now and raise the bottle count
    // compared below.
    ads.Deliver();
    harness.Frames(1);
    EXPECT_EQ(ads.shown, 1);
    EXPECT_EQ(Save::Ingame::saveIngame.m_listBottleData.size(), bottles);
    EXPECT_EQ(UIManager::Instance().GetCurrentOpenPopup(), nullptr);
    // A game resumed with the bottle in use shows it grey from the start.
    StartGame(6, kBoard, true);
    EXPECT_EQ(Top().m_imgAddBottlePad->GetColor(), grey);
}

TEST_F(HudBarsTest, NewSkinMarkerGoesAtTheFirstChangeUntilTheSceneOpensAgain)
{
    // Set before the scene loads, so that the bar finds an event to listen to.
    UILinks::m_eventChangeSkinAlert = &skinAlert;
    Data::Skin::m_isNewCapAlert = true;
    StartGame(6, kBoard);
    EXPECT_TRUE(Top().m_objAlertNewSkin->IsActiveSelf());
    // The cap flag is still true, so the marker goes because of the event itself, not because of
    // the flag's value.
    skinAlert.Invoke();
    EXPECT_FALSE(Top().m_objAlertNewSkin->IsActiveSelf());
    // Still waiting, and a new bottle skin too: the marker stays away for this scene.
    Data::Skin::m_isNewBottleAlert = true;
    skinAlert.Invoke();
    EXPECT_FALSE(Top().m_objAlertNewSkin->IsActiveSelf());
    StartGame(6, kBoard);
    EXPECT_TRUE(Top().m_objAlertNewSkin->IsActiveSelf());
    // Nothing new: no marker.
    Data::Skin::m_isNewCapAlert = Data::Skin::m_isNewBottleAlert = false;
    StartGame(6, kBoard);
    EXPECT_FALSE(Top().m_objAlertNewSkin->IsActiveSelf());
    // The bar listens only while the scene is there.
    harness.world->DestroyAllExceptSurvivors();
    harness.Frames(1);
    // The event outlives the scene, so a listener left behind would be called on a destroyed bar.
    EXPECT_EQ(skinAlert.Count(), 0u);
}

TEST_F(HudBarsTest, DailyMissionMarkerFollowsTheAlert)
{
    UILinks::m_eventChangeDailyMission = &missionChange;
    Data::DailyMission::enableAlert = true;
    StartGame(6, kBoard);
    EXPECT_TRUE(Top().m_objAlertDailyMisison->IsActiveSelf());
    Data::DailyMission::enableAlert = false;
    // Unlike the skin marker, this one takes the flag's value at each event, so it can also come
    // back within the same scene.
    missionChange.Invoke();
    EXPECT_FALSE(Top().m_objAlertDailyMisison->IsActiveSelf());
    Data::DailyMission::enableAlert = true;
    missionChange.Invoke();
    EXPECT_TRUE(Top().m_objAlertDailyMisison->IsActiveSelf());
    Data::DailyMission::enableAlert = false;
}

TEST_F(HudBarsTest, PauseAndDailyMissionButtonsOpenTheirPopups)
{
    int dailyMission = 0;
    UILinks::openPopupDailyMission = [&] { ++dailyMission; };
    StartGame(6, kBoard);
    ASSERT_TRUE(Tap("m_btnDailyMission"));
    EXPECT_EQ(dailyMission, 1);
    ASSERT_TRUE(Tap("m_btnPause"));
    EXPECT_NE(UIManager::Instance().GetOpenPopup<UIPopupPause>(), nullptr);
    // The function holds a reference to this test's local counter, and the fixture's destructor
    // does not clear this link.
    UILinks::openPopupDailyMission = {};
}

} // namespace
} // namespace HudTest
