// The flying-gem effect: each arrival moves its share of the pending gems into the balance, the
// remainder is credited at the end, it runs in real time while the game's time is stopped, and
// an interrupted effect leaves what had not arrived pending.
#include <gtest/gtest.h>

#include "ScreenHarness.h"
#include "ScreenTypes.h"
#include "data/controller/ControllerUser.h"
#include "data/save/Save.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "ui/gem/UIGem.h"
#include "features/shop/UIPopupGemEffect.h"
#include "ui/UIManager.h"

namespace ScreenTest {
namespace {

class GemEffectTest : public ::testing::Test {
protected:
    GemEffectTest() : harness({std::filesystem::path(BALLPOUR_FIXTURES_DIR) / "ui"})
    {
        RegisterTestTypes();
        Engine::Templates::LoadScene("TestSceneA");
        harness.Frames(1);
        Save::UserData::userSave.gem = 0;
        Save::UserData::userSave.prevGem = 0;
    }
    ~GemEffectTest() override
    {
        Engine::Time::SetTimeScale(1.0f);
        Save::UserData::userSave = {};
    }

    // Grants the reward as the pass and daily rewards do: pending first, then the effect.
    UIPopupGemEffect* Grant(int gems, std::function<void()> onComplete = nullptr)
    {
        Controller::User::AddPrevGem(gems);
        auto* effect = UIManager::Instance().OpenPopup<UIPopupGemEffect>(0.0f, true, true);
        if (effect)
            effect->SetData(gems, std::move(onComplete));
        return effect;
    }
    bool IsOpen() { return UIManager::Instance().GetOpenPopup<UIPopupGemEffect>() != nullptr; }

    ScreenHarness harness;
};

TEST_F(GemEffectTest, ArrivalsMoveEqualSharesAndTheEndCreditsTheRest)
{
    struct Case {
        int reward, perGem;
    };
    for (const Case c : {Case{25, 2}, Case{3, 0}, Case{100, 10}}) {
        SCOPED_TRACE(c.reward);
        Save::UserData::userSave.gem = 0;
        int completions = 0;
        UIPopupGemEffect* effect = Grant(c.reward, [&] { ++completions; });
        ASSERT_NE(effect, nullptr);
        ASSERT_EQ(effect->m_arrayImgEffectGems.size(), 10u);
        ASSERT_NE(effect->m_uiGem, nullptr);

        // Right after the last arrival the balance holds the ten whole shares and no more.
        harness.Seconds(0.7);
        ASSERT_GT(effect->m_effectCount, 0);
        for (int frame = 0; frame < 400 && effect->m_effectCount > 0; ++frame)
            harness.Frames(1);
        EXPECT_EQ(Save::UserData::userSave.gem, 10 * c.perGem);
        EXPECT_EQ(Save::UserData::userSave.prevGem, c.reward - 10 * c.perGem);
        EXPECT_TRUE(IsOpen());

        harness.Seconds(0.1);
        EXPECT_EQ(Save::UserData::userSave.gem, c.reward) << "the remainder is credited before the popup closes";
        EXPECT_EQ(Save::UserData::userSave.prevGem, 0);
        EXPECT_EQ(effect->m_uiGem->m_textGemCount->GetText(), std::to_string(c.reward));
        EXPECT_EQ(completions, 0);
        harness.Seconds(0.7);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(IsOpen());
    }
}

TEST_F(GemEffectTest, RunsWhileTheGameTimeIsStopped)
{
    Engine::Time::SetTimeScale(0.0f);
    Grant(40);
    harness.Seconds(3.0);
    EXPECT_EQ(Save::UserData::userSave.gem, 40);
    EXPECT_FALSE(IsOpen());
}

TEST_F(GemEffectTest, AnInterruptedEffectLeavesTheGemsPendingForTheNextStart)
{
    UIPopupGemEffect* effect = Grant(50);
    ASSERT_NE(effect, nullptr);
    harness.Seconds(0.3);
    UIManager::Instance().ClosePopup(effect);
    harness.Seconds(3.0);
    EXPECT_EQ(Save::UserData::userSave.gem + Save::UserData::userSave.prevGem, 50) << "no gem lost or doubled";
    EXPECT_EQ(Save::UserData::userSave.prevGem, 50);
    Controller::User::CheckPrevGem(); // what the next start does
    EXPECT_EQ(Save::UserData::userSave.gem, 50);
}

} // namespace
} // namespace ScreenTest
