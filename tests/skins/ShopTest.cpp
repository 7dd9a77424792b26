// The shop opened from the pause popup (game time stands still there): the gem balance, the item
// counts, the items-received popup and the analytics calls after every flow, and an offer that
// is not an offer buying nothing.
#include "SkinScreenFixture.h"

#include "data/save/Save.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "ui/gem/UIGem.h"
#include "features/shop/UIPopupGetItemEffect.h"
#include "features/shop/UIPopupShop.h"
#include "features/shop/UIShopItem.h"

namespace SkinTest {
namespace {

// Plays the shop as a player reaches it, from a started game through the pause popup, and checks
// what a tap on an offer leaves behind. The fixture replaces the two analytics links with
// recorders that append to one list, so the order of click and purchase can be compared as well as
// their presence. Gems and item counts live in the static save data and carry over from one case
// to the next, so balances are set before each opening and item counts are compared as
// differences.
class ShopTest : public SkinScreenFixture {
protected:
    ShopTest()
    {
        Controller::Links::clickShopItemAnalytics = [this](ITEM_TYPE type) { calls.push_back(std::string("click ") + Name(type)); };
        Controller::Links::purchaseShopItemAnalytics = [this](ITEM_TYPE type) { calls.push_back(std::string("purchase ") + Name(type)); };
    }
    ~ShopTest() override
    {
        // The recorders capture this fixture, so the static links are emptied before it goes.
        Controller::Links::clickShopItemAnalytics = nullptr;
        Controller::Links::purchaseShopItemAnalytics = nullptr;
    }
    static const char* Name(ITEM_TYPE type) { return type == ITEM_TYPE::HINT ? "hint" : "undo"; }

    // Checks with EXPECT because the fatal ASSERT macros need a function returning void. A failure
    // can therefore still return null, and callers must test the result before using it.
    UIPopupShop* OpenShopFromPause()
    {
        // The half seconds after the taps let each popup finish opening before the next tap or
        // check.
        StartGame(6, kBoard);
        EXPECT_TRUE(Tap("m_btnPause"));
        harness.Seconds(0.5);
        EXPECT_TRUE(Tap("m_btnShop"));
        harness.Seconds(0.5);
        UIPopupShop* shop = UIManager::Instance().GetOpenPopup<UIPopupShop>();
        EXPECT_TRUE(shop && shop->IsOpenComplete());
        return shop;
    }
    static UIPopupGetItemEffect* Effect() { return UIManager::Instance().GetOpenPopup<UIPopupGetItemEffect>(); }

    std::vector<std::string> calls;
};

TEST_F(ShopTest, TheOffersShowTheirItemCountAndPriceAndTheGemCounterSitsOnTop)
{
    Save::UserData::userSave.gem = 730;
    UIPopupShop* shop = OpenShopFromPause();
    ASSERT_NE(shop, nullptr);
    // The loop below indexes two offers, so another size has to end the test here.
    ASSERT_EQ(shop->m_arrayItem.size(), 2u);
    const std::tuple<const char*, const char*, const char*> expected[] = {{"ui/item_hint", "5", "500"}, {"ui/item_undo", "10", "500"}};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(shop->m_arrayItem[i]->m_imgIcon->GetSpriteName(), std::get<0>(expected[i]));
        EXPECT_EQ(shop->m_arrayItem[i]->m_textItemCount->GetText(), std::get<1>(expected[i]));
        EXPECT_EQ(shop->m_arrayItem[i]->m_textPrice->GetText(), std::get<2>(expected[i]));
    }
    ASSERT_NE(shop->m_uiGem, nullptr);
    EXPECT_EQ(shop->m_uiGem->m_textGemCount->GetText(), "730");
    EXPECT_EQ(shop->m_textTitle->GetText(), "Shop");
}

TEST_F(ShopTest, TheGemBalanceAfterEveryFlow)
{
    struct Case {
        const char* what;
        int gems;
        int offer;
        int gemsAfter;
        int hintsAdded, undosAdded;
        const char* shown; // the items-received count, or none
        std::vector<std::string> calls;
    };
    // An offer costs 500: 1000 leaves 500, exactly 500 leaves 0, and 499 is refused with the
    // balance untouched. A refused tap still records its click, but no purchase.
    const Case cases[] = {
        {"hints with 1000", 1000, 0, 500, 5, 0, "x5", {"click hint", "purchase hint"}},
        {"undos with exactly 500", 500, 1, 0, 0, 10, "x10", {"click undo", "purchase undo"}},
        {"hints with 499", 499, 0, 499, 0, 0, nullptr, {"click hint"}},
        {"undos with nothing", 0, 1, 0, 0, 0, nullptr, {"click undo"}},
    };
    for (const Case& c : cases) {
        calls.clear();
        missions.clear();
        Save::UserData::userSave.gem = c.gems;
        // Items bought in earlier rows stay in the save, so the counts are taken before the tap
        // and only the difference is checked.
        const int hints = GetItemCount(ITEM_TYPE::HINT), undos = GetItemCount(ITEM_TYPE::UNDO);
        UIPopupShop* shop = OpenShopFromPause();
        ASSERT_NE(shop, nullptr) << c.what;
        ASSERT_TRUE(TapOn(&shop->m_arrayItem[static_cast<std::size_t>(c.offer)]->m_btnBuy->GetGameObject())) << c.what;
        EXPECT_EQ(Save::UserData::userSave.gem, c.gemsAfter) << c.what;
        EXPECT_EQ(shop->m_uiGem->m_textGemCount->GetText(), std::to_string(c.gemsAfter)) << c.what;
        EXPECT_EQ(GetItemCount(ITEM_TYPE::HINT) - hints, c.hintsAdded) << c.what;
        EXPECT_EQ(GetItemCount(ITEM_TYPE::UNDO) - undos, c.undosAdded) << c.what;
        EXPECT_EQ(missions[DAILY_MISSION_TYPE::USE_GEM], c.gems - c.gemsAfter) << c.what;
        EXPECT_EQ(calls, c.calls) << c.what;
        // Just past the opening time of 0.25 s, so a popup that is going to appear is there by
        // now.
        harness.Seconds(0.3);
        if (!c.shown) {
            EXPECT_EQ(Effect(), nullptr) << c.what << ": nothing bought, nothing shown";
        } else {
            ASSERT_NE(Effect(), nullptr) << c.what;
            EXPECT_EQ(Effect()->m_textCount->GetText(), c.shown) << c.what;
            // Open (0.25 s), one second of real time while game time stands still, then closed.
            EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
            // This makes 1.1 s since the tap, still before 1.25 s, when the opening and the full
            // second are over.
            harness.Seconds(0.8);
            EXPECT_NE(Effect(), nullptr) << c.what << ": shown for a whole second";
            // At 1.7 s in all, the second has run out and the closing has had time to finish.
            harness.Seconds(0.6);
            EXPECT_EQ(Effect(), nullptr) << c.what;
            EXPECT_NE(UIManager::Instance().GetOpenPopup<UIPopupShop>(), nullptr) << c.what << ": the shop stays open";
        }
        UIManager::Instance().CloseAllPopup();
        harness.Seconds(0.5);
    }
}

TEST_F(ShopTest, AnOfferWithoutAPositivePriceBuysNothing)
{
    Save::UserData::userSave.gem = 1000;
    const int hints = GetItemCount(ITEM_TYPE::HINT);
    Engine::Log::Capture log;
    // The handler is called directly, with prices the shop's own offers do not have. Any balance
    // covers 0, and subtracting -500 would raise 1000 gems to 1500, so comparing price and balance
    // is not enough to refuse them.
    for (int price : {0, -500}) {
        UIPopupShop::OnClickBuy(ITEM_TYPE::HINT, 5, price);
        EXPECT_EQ(Save::UserData::userSave.gem, 1000) << price;
    }
    EXPECT_EQ(GetItemCount(ITEM_TYPE::HINT), hints);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "is not an offer"));
}

} // namespace
} // namespace SkinTest
