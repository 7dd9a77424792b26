// The gem counter: it shows the balance and follows its change event while enabled, and its
// button opens the shop only while the host leaves it enabled.
#include <gtest/gtest.h>

#include "ScreenHarness.h"
#include "ScreenTypes.h"
#include "data/controller/ControllerUser.h"
#include "data/save/Save.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Text.h"
#include "ui/gem/UIGem.h"
#include "ui/UILinks.h"
#include "ui/UIManager.h"

namespace ScreenTest {
namespace {

// Places a real gem counter under the popup root and replaces the shop link with a counting
// callback, so a tap can be checked without opening a shop. The balance and the link are global,
// and the destructor puts both back.
class GemCounterTest : public ::testing::Test {
protected:
    GemCounterTest() : harness({std::filesystem::path(BALLPOUR_FIXTURES_DIR) / "ui"})
    {
        RegisterTestTypes();
        Engine::Templates::LoadScene("TestSceneA");
        harness.Frames(1);
        // Set before the counter is created, so its first text already has a known balance to
        // show.
        Save::UserData::userSave.gem = 120;
        m_openPopupShop = UILinks::openPopupShop;
        UILinks::openPopupShop = [this] { ++shopOpened; };
        Engine::SceneObject* object = Engine::Templates::Instantiate("UIGem", UIManager::Instance().m_transRootPopup);
        // Stays null if the template or its component is absent; each test asserts on it before
        // use.
        gem = object ? object->GetComponent<UIGem>() : nullptr;
        harness.Frames(1);
    }
    ~GemCounterTest() override
    {
        // The replacement captures this fixture, so leaving it installed would keep a dangling
        // pointer.
        UILinks::openPopupShop = m_openPopupShop;
        Save::UserData::userSave.gem = 0;
    }

    std::string Shown() const { return gem->m_textGemCount->GetText(); }
    void Tap()
    {
        const auto point = Engine::Input::GetScreenPoint(gem->m_btnShop->GetGameObject());
        ASSERT_TRUE(point);
        // Press and release fall in separate frames, so the input system sees both states.
        Engine::Input::InjectPointer(*point, true);
        harness.Frames(1);
        Engine::Input::InjectPointer(*point, false);
        harness.Frames(1);
    }

    ScreenHarness harness;
    UIGem* gem = nullptr;
    int shopOpened = 0;
    std::function<void()> m_openPopupShop;
};

TEST_F(GemCounterTest, ShowsTheBalanceAndFollowsItOnlyWhileEnabled)
{
    ASSERT_NE(gem, nullptr);
    ASSERT_NE(gem->GetGemIconTrans(), nullptr);
    EXPECT_EQ(Shown(), "120");
    Controller::User::AddGem(-20);
    EXPECT_EQ(Shown(), "100");

    gem->GetGameObject().SetActive(false);
    // The change to 1000 is missed while the counter is off, so the text stays at 100 until
    // enabling reads the balance again.
    Controller::User::AddGem(900);
    EXPECT_EQ(Shown(), "100");
    gem->GetGameObject().SetActive(true);
    EXPECT_EQ(Shown(), "1000") << "the balance is shown again when the counter comes back";
}

TEST_F(GemCounterTest, TheShopButtonOpensTheShopOnlyWhileEnabled)
{
    ASSERT_NE(gem, nullptr);
    Tap();
    EXPECT_EQ(shopOpened, 1);
    gem->SetShopButton(false);
    Tap();
    EXPECT_EQ(shopOpened, 1) << "a disabled counter ignores taps";
    gem->SetShopButton(true);
    Tap();
    EXPECT_EQ(shopOpened, 2);
}

} // namespace
} // namespace ScreenTest
