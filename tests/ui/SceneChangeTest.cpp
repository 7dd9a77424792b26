// Faded scene changes through "SceneEmpty", and the back key's routing around them.
#include <gtest/gtest.h>

#include "ScreenHarness.h"
#include "ScreenTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Image.h"
#include "ui/UIFadeOutIn.h"
#include "ui/UIManager.h"

namespace ScreenTest {
namespace {

// Each test gets its own world, with the UI fixtures added as an extra resource root. The call log
// outlives a single test, so the constructor empties it.
class SceneChangeTest : public ::testing::Test {
protected:
    SceneChangeTest() : harness({std::filesystem::path(BALLPOUR_FIXTURES_DIR) / "ui"})
    {
        RegisterTestTypes();
        Calls().clear();
        // The manager is fetched in the constructor body, after the harness member has built the
        // world it lives in.
        ui = &UIManager::Instance();
    }

    // FindObject looks in the current world by object name, so a scene counts as present while its
    // root object exists.
    bool SceneIs(const char* name) const { return harness.world->FindObject(name) != nullptr; }
    void ToSceneA()
    {
        // Brings the manager to a settled first scene. One second covers both the swap and the
        // fade-in, and clearing the log afterwards drops TestSceneA's own OnLoadedComplete, so a
        // test sees just what it causes itself.
        ui->SetScene<TestSceneA>(true);
        harness.Seconds(1.0);
        ASSERT_EQ(ui->m_sceneFadeState, UIManager::FADE_STATE::NONE);
        Calls().clear();
    }

    ScreenHarness harness;
    UIManager* ui = nullptr;
};

TEST_F(SceneChangeTest, TheScreenIsBlackAtOnceThenTheNewSceneFadesInAndHearsOfItLast)
{
    ToSceneA();
    bool fadedOut = false, fadedIn = false;
    // Both callbacks write to locals by reference, so they have to run before the test body ends;
    // the frames stepped below see to that.
    ui->SetScene<TestSceneB>(true, [&] { fadedOut = true; }, [&] { fadedIn = true; });
    // The state changes inside SetScene itself, before a frame has run.
    EXPECT_EQ(ui->m_sceneFadeState, UIManager::FADE_STATE::FADE_OUT);
    // The swap has two stages: after one frame "SceneEmpty" has replaced the old scene under full
    // black, and two frames later the target scene has replaced "SceneEmpty" and the fade-out
    // callback has run.
    harness.Frames(1);
    EXPECT_FLOAT_EQ(ui->fadeOutIn->GetAlpha(), 1.0f) << "black from the first frame";
    EXPECT_TRUE(SceneIs("SceneEmpty"));
    EXPECT_FALSE(SceneIs("TestSceneA"));
    harness.Frames(2);
    EXPECT_TRUE(fadedOut);
    EXPECT_TRUE(SceneIs("TestSceneB"));
    EXPECT_FALSE(SceneIs("SceneEmpty"));

    // The fade-in takes 0.4 s of unscaled time, the game's time scale notwithstanding.
    Engine::Time::SetTimeScale(0.0f);
    // 0.2 s rounds to 13 frames, about 0.203 s, or roughly half of the 0.4 s fade. The wide bounds
    // of 0.2 and 0.8 leave room for the exact start frame and the easing.
    harness.Seconds(0.2);
    EXPECT_EQ(ui->m_sceneFadeState, UIManager::FADE_STATE::FADE_IN);
    EXPECT_GT(ui->fadeOutIn->GetAlpha(), 0.2f);
    EXPECT_LT(ui->fadeOutIn->GetAlpha(), 0.8f);
    EXPECT_TRUE(Calls().empty()) << "OnLoadedComplete waits for the fade-in";
    // Another 20 frames bring the total to 33, about 0.52 s, which is past the end of the fade.
    harness.Seconds(0.3);
    EXPECT_TRUE(fadedIn);
    EXPECT_EQ(ui->m_sceneFadeState, UIManager::FADE_STATE::NONE);
    // Comparing the whole list also shows that the change sent no focus or defocus call to either
    // scene.
    EXPECT_EQ(Calls(), std::vector<std::string>{"TestSceneB.OnLoadedComplete"});
    EXPECT_FALSE(ui->fadeOutIn->IsCovering());
    EXPECT_FALSE(ui->fadeOutIn->m_imgFade->GetGameObject().IsActiveSelf());
    // The new scene replaces the old entry in the list; entries do not pile up with each change.
    ASSERT_EQ(ui->listOpenScene.size(), 1u);
    EXPECT_EQ(ui->listOpenScene.front(), std::type_index(typeid(TestSceneB)));
}

TEST_F(SceneChangeTest, TheWaitingFormHoldsTheCoverUntilItsConditionHolds)
{
    ToSceneA();
    bool ready = false;
    // This overload takes a condition in place of the flag. It captures the local by reference, so
    // setting the variable later is enough to release the change.
    ui->SetScene<TestSceneB>([&] { return ready; });
    // The unconditional form would be finished well within this second, so a cover that is still
    // black shows the condition is what holds it.
    harness.Seconds(1.0);
    EXPECT_TRUE(SceneIs("SceneEmpty"));
    EXPECT_FLOAT_EQ(ui->fadeOutIn->GetAlpha(), 1.0f);
    ready = true;
    harness.Seconds(1.0);
    EXPECT_TRUE(SceneIs("TestSceneB"));
    EXPECT_EQ(ui->m_sceneFadeState, UIManager::FADE_STATE::NONE);
}

TEST_F(SceneChangeTest, TheBackKeyGoesToTheTopPopupElseToTheSceneButNeverToAChangingScene)
{
    // False means the key was not consumed. Once a scene is registered the result is true, even
    // when nobody is told.
    EXPECT_FALSE(ui->AndroidBackKey()) << "nobody registered yet";
    ToSceneA();

    struct Case {
        const char* what;
        bool popupOpen;
        bool changing;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"no popup: the scene", false, false, {"TestSceneA.AndroidBackKey"}},
        {"a popup: the popup, not the scene", true, false, {"Plain.AndroidBackKey"}},
        {"a scene change and no popup: nobody", false, true, {}},
        {"a scene change and a popup: the popup", true, true, {"Plain.AndroidBackKey"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without the popups of the case before it, while TestSceneA stays
        // registered throughout.
        ui->CloseAllPopup();
        // The state is set by hand, so no real change is under way. No frame is stepped inside the
        // loop, and the manager therefore has no chance to move it on.
        ui->m_sceneFadeState = c.changing ? UIManager::FADE_STATE::FADE_OUT : UIManager::FADE_STATE::NONE;
        if (c.popupOpen)
            ui->OpenPopup<TestPopupPlain>(0.9f, true, true);
        // Opening a popup records hooks of its own; clearing here leaves just the back key's
        // effect.
        Calls().clear();
        EXPECT_TRUE(ui->AndroidBackKey());
        EXPECT_EQ(Calls(), c.heard);
    }
    ui->m_sceneFadeState = UIManager::FADE_STATE::NONE;
}

TEST_F(SceneChangeTest, ThePlatformBackKeyDuringARealSceneChangeIsSwallowed)
{
    ToSceneA();
    ui->SetScene<TestSceneB>(true);
    // After this one frame the old scene is gone and the new one has not arrived, so there is no
    // scene to receive the key.
    harness.Frames(1);
    EXPECT_TRUE(ui->AndroidBackKey());
    // Letting the change finish shows that the key was dropped, not kept back for the new scene.
    harness.Seconds(1.0);
    // The log also holds load calls by now, so these checks search it for the back key instead of
    // expecting it to be empty.
    EXPECT_TRUE(std::find(Calls().begin(), Calls().end(), "TestSceneA.AndroidBackKey") == Calls().end());
    EXPECT_TRUE(std::find(Calls().begin(), Calls().end(), "TestSceneB.AndroidBackKey") == Calls().end());
    Calls().clear();
    EXPECT_TRUE(ui->AndroidBackKey());
    EXPECT_EQ(Calls(), std::vector<std::string>{"TestSceneB.AndroidBackKey"});
}

TEST_F(SceneChangeTest, AQuietPopupSwallowsTheBackKey)
{
    ToSceneA();
    ui->OpenPopup<TestPopupQuiet>(0.0f, true, true);
    Calls().clear();
    EXPECT_TRUE(ui->AndroidBackKey());
    // TestSceneA records its back key, so an empty log means the key did not pass through the
    // popup to the scene.
    EXPECT_TRUE(Calls().empty());
    // The base handling does not close the popup either.
    EXPECT_NE(ui->GetCurrentOpenPopup(), nullptr);
}

TEST_F(SceneChangeTest, AnOpenPopupSurvivesASceneChangeAndAGoneSceneHearsNothing)
{
    ToSceneA();
    // The pointer stays usable across the scene change because popups hang under the manager's
    // popup root and not under the scene.
    auto* popup = ui->OpenPopup<TestPopupPlain>(0.9f, true, true);
    ui->SetScene<TestSceneB>(true);
    harness.Frames(1);
    ASSERT_TRUE(SceneIs("SceneEmpty"));
    Calls().clear();
    // Closing the popup over "SceneEmpty" must not reach the destroyed first scene.
    ui->ClosePopup(popup);
    // The exact match rules out an OnFocus for a scene, which closing the top popup could
    // otherwise bring.
    EXPECT_EQ(Calls(), std::vector<std::string>{"Plain.OnDefocus"});
    harness.Seconds(1.0);
    // A closed popup is kept under the popup root, so its object can still be read a second later.
    EXPECT_EQ(popup->GetGameObject().GetParent(), ui->m_transRootPopup);
}

TEST_F(SceneChangeTest, TheManagerSurvivesAndIsFoundAgain)
{
    ToSceneA();
    ui->SetScene<TestSceneB>(true);
    harness.Seconds(1.0);
    // Instance has to return the same object, not build a second manager for the new scene.
    EXPECT_EQ(&UIManager::Instance(), ui);
    EXPECT_EQ(harness.world->FindObject("UIManager"), &ui->GetGameObject());
}

} // namespace
} // namespace ScreenTest

namespace ScreenTest {
namespace {

TEST(BareManagerTest, WithoutItsResourceTheManagerStillStacksPopupsAndChangesScenes)
{
    ScreenHarness harness;
    RegisterTestTypes();
    Calls().clear();
    // Only the test fixtures: no "UIManager" layout and no "SceneEmpty".
    Engine::Resources::SetRoots({std::filesystem::path(BALLPOUR_FIXTURES_DIR) / "ui"});
    // Templates loaded under the earlier roots would otherwise still be served from the cache.
    Engine::Templates::ClearCache();
    Engine::Log::Capture log;
    // The first use in this world is where the layout is looked for, so the reduced roots and the
    // log capture have to be in place before it.
    UIManager& ui = UIManager::Instance();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "a bare manager is used"));
    // The fade cover comes from the layout, so a bare manager has none and its scene changes have
    // to work with a null cover.
    EXPECT_EQ(ui.fadeOutIn, nullptr);
    EXPECT_TRUE(ui.GetGameObject().IsSurvivingSceneChange());

    ui.SetScene<TestSceneA>(true);
    harness.Seconds(0.5);
    EXPECT_NE(harness.world->FindObject("TestSceneA"), nullptr);
    EXPECT_EQ(ui.m_sceneFadeState, UIManager::FADE_STATE::NONE);
    EXPECT_EQ(Calls(), std::vector<std::string>{"TestSceneA.OnLoadedComplete"});

    auto* popup = ui.OpenPopup<TestPopupPlain>(0.9f, true, true);
    ASSERT_NE(popup, nullptr);
    // With no popup root from a layout, popups are parented to the manager's own object.
    EXPECT_EQ(popup->GetGameObject().GetParent(), &ui.GetGameObject());
    ui.ClosePopup(popup);
    EXPECT_EQ(ui.GetCurrentOpenPopup(), nullptr);
}

} // namespace
} // namespace ScreenTest
