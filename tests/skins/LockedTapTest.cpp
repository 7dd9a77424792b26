// Taps on what is not open yet answer with a shake of the thing tapped (and the "locked" sound):
// a shop offer or a skin the gems do not cover; what is bought does not shake. Locked backgrounds,
// which no level opens, show their price beside the gem where caps and bottles show their level;
// the lock goes on the side where the label begins to read.
#include "SkinScreenFixture.h"

#include "data/controller/ControllerSkin.h"
#include "data/save/Save.h"
#include "data/translate/TranslateManager.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"
#include "features/shop/UIPopupShop.h"
#include "features/shop/UIShopItem.h"
#include "features/skin/UISkinItem.h"
#include "ui/UIShake.h"

namespace SkinTest {
namespace {

namespace Skin = Controller::Skin;

class LockedTapTest : public SkinScreenFixture {
protected:
    static bool IsShaking(Engine::SceneObject& object)
    {
        const UIShake* shake = object.GetComponent<UIShake>();
        return shake && shake->IsShaking();
    }
};

TEST_F(LockedTapTest, WhatTheGemsDoNotCoverShakesAndWhatIsBoughtDoesNot)
{
    const SkinData& bottle = *Skin::GetSkinData(SKIN_TYPE::BOTTLE, 2);
    struct Case {
        const char* what;
        bool viaSkin; // the skin popup's buy button, else the shop's first offer
        int gems;
        bool shakes;
    };
    const Case cases[] = {
        {"a skin the gems do not cover", true, bottle.price - 1, true},
        {"a skin the gems cover", true, bottle.price, false},
        {"an offer the gems do not cover", false, 499, true},
        {"an offer the gems cover", false, 500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Save::UserData::userSave.gem = c.gems;
        Skin::GetSkinData(SKIN_TYPE::BOTTLE, 2)->saveData->open = false;
        UIPopupSkin* popup = OpenSkinPopupFromPause();
        ASSERT_NE(popup, nullptr);
        Engine::SceneObject* button = nullptr;
        if (c.viaSkin) {
            ASSERT_TRUE(Tap("m_btnBottle"));
            ASSERT_TRUE(TapItem(popup->m_arrayBottleSkinItem, 2));
            button = &popup->m_btnBuy->GetGameObject();
        } else {
            UIManager::Instance().OpenPopup<UIPopupShop>(0.9f, true, true);
            harness.Seconds(0.5);
            UIPopupShop* shop = UIManager::Instance().GetOpenPopup<UIPopupShop>();
            ASSERT_TRUE(shop && !shop->m_arrayItem.empty());
            button = &shop->m_arrayItem[0]->m_btnBuy->GetGameObject();
        }
        const Engine::Vector3 rest = button->GetTransform().GetLocalPosition();
        ASSERT_TRUE(TapOn(button));
        harness.Frames(2);
        EXPECT_EQ(IsShaking(*button), c.shakes);
        harness.Seconds(UIShake::kSeconds + 0.1);
        EXPECT_FALSE(IsShaking(*button));
        const Engine::Vector3 after = button->GetTransform().GetLocalPosition();
        EXPECT_NEAR(after.x, rest.x, 0.001f) << "back where it was";
        EXPECT_NEAR(after.y, rest.y, 0.001f);
        UIManager::Instance().CloseAllPopup();
        harness.Seconds(0.6);
    }
}

TEST_F(LockedTapTest, ALockedBackgroundShowsItsPriceAndALockedCapItsLevel)
{
    struct Case {
        SKIN_TYPE type;
        int openLevel, price;
        const char* text;
    };
    const Case cases[] = {
        {SKIN_TYPE::BG, 1, 300, "300"},
        {SKIN_TYPE::BG, 20, 1000, "1000"},
        {SKIN_TYPE::CAP, 5, 200, "Lv 5"},
        {SKIN_TYPE::BOTTLE, 25, 400, "Lv 25"},
    };
    for (const Case& c : cases) {
        SkinData skin;
        skin.openLevel = c.openLevel;
        skin.price = c.price;
        EXPECT_EQ(UISkinItem::GetLockText(c.type, skin), c.text);
        EXPECT_EQ(Skin::IsOpenedByLevel(c.type), c.type != SKIN_TYPE::BG);
    }

    // On screen: every locked background of the table, with the gem beside its price.
    UIPopupSkin* popup = OpenSkinPopupFromPause();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Tap("m_btnBG"));
    int locked = 0;
    for (std::size_t i = 0; i < popup->m_arrayBGSkinItem.size(); ++i) {
        const UISkinItem* item = popup->m_arrayBGSkinItem[i];
        const SkinData& skin = Data::Skin::skinBGDatas[i];
        if (Skin::IsOpen(skin))
            continue;
        ++locked;
        EXPECT_EQ(item->m_textLevel->GetText(), std::to_string(skin.price)) << i;
        EXPECT_EQ(item->m_rectLockIcon->GetGameObject().GetComponent<Engine::Image>()->GetSpriteName(), "ui/gem") << i;
    }
    EXPECT_GT(locked, 0);
    ASSERT_TRUE(Tap("m_btnCap"));
    const UISkinItem* cap = popup->m_arrayCapSkinItem.back();
    EXPECT_EQ(cap->m_textLevel->GetText(), "Lv " + std::to_string(Data::Skin::skinCapDatas.back().openLevel));
    EXPECT_EQ(cap->m_rectLockIcon->GetGameObject().GetComponent<Engine::Image>()->GetSpriteName(), "ui/lock");
}

// The lock sits before its label as the language reads: on its left in English, on its right in
// Arabic.
TEST_F(LockedTapTest, TheLockSitsWhereItsLabelBeginsToRead)
{
    using LANGUAGE = TranslateManager::LANGUAGE_TYPE;
    const std::pair<LANGUAGE, bool> languages[] = {{LANGUAGE::EN, false}, {LANGUAGE::AR, true}};
    for (const auto& [language, iconOnTheRight] : languages) {
        SCOPED_TRACE(static_cast<int>(language));
        Save::Setting::saveSetting.language = language;
        TranslateManager::Instance().SetLanguageData(language);
        UIPopupSkin* popup = OpenSkinPopupFromPause();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(Tap("m_btnCap"));
        harness.Frames(2);
        const UISkinItem* cap = popup->m_arrayCapSkinItem.back();
        ASSERT_FALSE(Skin::IsOpen(Data::Skin::skinCapDatas.back()));
        const float icon = cap->m_rectLockIcon->GetTransform().GetPosition().x;
        const float label = cap->m_textLevel->GetTransform().GetPosition().x;
        EXPECT_EQ(icon > label, iconOnTheRight) << "icon at " << icon << ", label at " << label;
        UIManager::Instance().CloseAllPopup();
        harness.Seconds(0.6);
    }
    Save::Setting::saveSetting.language = LANGUAGE::EN;
    TranslateManager::Instance().SetLanguageData(LANGUAGE::EN);
}

} // namespace

} // namespace SkinTest
