// The title scene over a profile: the standing it shows, its Play choice, its alert markers, the
// back key it ignores, a language change, and the gem counter it places once.
#include "LevelEndFixture.h"

#include "data/controller/ControllerSetting.h"
#include "data/translate/TranslateManager.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"
#include "ui/gem/UIGem.h"
#include "features/title/SceneTitle.h"
#include "data/controller/ControllerIQ.h"
#include "ui/SpriteManager.h"

namespace LevelEndTest {
namespace {

// Enters the title scene over level data and saves prepared by each test, then reads its texts,
// markers and positions. Tests that need a certain standing call SetCleared before Enter, since
// the scene fills its texts from the saved levels as it starts. The alert test also sets its
// static hooks before Enter and then drives the scene through the events. Frames or seconds are
// stepped wherever layout, a popup or a scene change needs time.
class TitleScene : public LevelEndFixture {
protected:
    ~TitleScene() override
    {
        // The scene lets go of the stand-in events before they go.
        harness.world.reset();
        // These hooks are static and outlive the test. The alert test fills them with lambdas over
        // its own locals and pointers to this fixture's events, so nothing may be left for the
        // next test to call.
        UILinks::isPassAlert = {};
        UILinks::isDailyFreeAlert = {};
        UILinks::m_eventChangePass = nullptr;
        UILinks::m_eventChangeDailyFree = nullptr;
    }

    SceneTitle& Enter()
    {
        Engine::Templates::LoadScene("SceneTitle");
        // Callers read positions straight after Enter, so these frames have to cover both the
        // start of the scene and the layout that follows it.
        harness.Frames(3);
        SceneTitle* title = harness.world->FindObjectOfType<SceneTitle>();
        // A gtest ASSERT returns without a value, so it cannot be used in a function that returns
        // a reference.
        EXPECT_NE(title, nullptr);
        return *title;
    }

    // Rewrites the state of every level: SetCleared(42, 137) makes 1 to 42 COMPLETE, 43 OPEN and
    // the rest CLOSE. The IQ goes to level 42 alone, and IQ values written by an earlier call stay
    // where they are.
    static void SetCleared(int lastCleared, int iq)
    {
        for (LevelData& data : Data::Level::levelDatas)
            data.saveData->state = data.level <= lastCleared ? LOCK_STATE::COMPLETE
                                   : data.level == lastCleared + 1 ? LOCK_STATE::OPEN
                                                                   : LOCK_STATE::CLOSE;
        // A number without level data, such as a standing with nothing cleared, gets no IQ.
        if (LevelData* last = Data::Level::GetLevelData(lastCleared))
            last->saveData->i = iq;
    }

    // Members rather than locals of the test, because the scene still refers to them until the
    // destructor has reset the world.
    Engine::Event passChange, dailyFreeChange;

    static std::string Text(const std::string& key) { return TranslateManager::Instance().GetTranslateText(key); }
};

TEST_F(TitleScene, AFreshProfileShowsLevelOneWithNoIQ)
{
    SceneTitle& title = Enter();
    EXPECT_EQ(title.m_textLastOpenLevel->GetText(), Text("Normal23") + " 1");
    EXPECT_EQ(title.m_textIQ->GetText(), "0");
    const IQCharacterData character = Controller::IQ::GetIQCharacterData(0);
    // The character's name is a translation key, so it is looked up before it is compared.
    EXPECT_EQ(title.m_textIQName->GetText(), Text(character.name));
    EXPECT_EQ(title.m_imgQIcon->GetSpriteName(), SpriteManager::GetIQCharacterName(character.characterIndex));
}

TEST_F(TitleScene, TheStandingIsTheLastClearedLevelWithItsIQAndCharacter)
{
    SetCleared(42, 137);
    SceneTitle& title = Enter();
    EXPECT_EQ(title.m_textLastOpenLevel->GetText(), Text("Normal23") + " 42");
    EXPECT_EQ(title.m_textIQ->GetText(), "137");
    EXPECT_EQ(title.m_textIQName->GetText(), Text(Controller::IQ::GetIQCharacterData(137).name));
    // Both lines are laid out: icon on the left, text on the right, around the centre.
    EXPECT_LT(title.m_rectIQ->GetTransform().GetLocalPosition().x, 0.0f);
    EXPECT_GT(title.m_textIQ->GetTransform().GetLocalPosition().x, 0.0f);
    EXPECT_LT(title.m_imgQIcon->GetTransform().GetLocalPosition().x, 0.0f);
    EXPECT_GT(title.m_textIQName->GetTransform().GetLocalPosition().x, 0.0f);
    // The picture is the character's own size times 1.3.
    const auto* icon = title.m_imgQIcon->GetGameObject().GetComponent<Engine::RectTransform>();
    // With a character width of 150 the icon is 195 wide.
    EXPECT_FLOAT_EQ(icon->GetSizeDelta().x, 150.0f * 1.3f);
}

TEST_F(TitleScene, PlayResumesTheGameInProgressElseTheFirstOpenLevel)
{
    // Levels 1 to 9 are complete, so 10 is the open one. A game in progress on level 4 wins over
    // it; once m_isPlaying is false the answer is 10, although m_level still says 4.
    SetCleared(9, 120);
    Save::Ingame::saveIngame.m_isPlaying = true;
    Save::Ingame::saveIngame.m_level = 4;
    EXPECT_EQ(SceneTitle::GetPlayLevel(), 4);
    Save::Ingame::saveIngame.m_isPlaying = false;
    EXPECT_EQ(SceneTitle::GetPlayLevel(), 10);
    // With all 3000 levels complete none is OPEN, and the choice falls back to the last level.
    SetCleared(3000, 120);
    EXPECT_EQ(SceneTitle::GetPlayLevel(), 3000);

    // Brings back the open level 10 before the scene starts, so the button is tested on the same
    // choice. m_isPlaying is still false from above.
    SetCleared(9, 120);
    Enter();
    ASSERT_TRUE(Tap("m_btnPlay"));
    harness.Seconds(2.0);
    EXPECT_EQ(Engine::Templates::GetActiveSceneName(), "SceneGame");
    EXPECT_EQ(Data::Level::currentLevel, 10);
}

TEST_F(TitleScene, TheBackKeyIsIgnored)
{
    Enter();
    // Lets the scene settle first, so that the key is not ignored merely because something is
    // still opening. The second wait gives a popup or scene change time to show itself.
    harness.Seconds(1.0);
    UIManager::Instance().AndroidBackKey();
    harness.Seconds(1.0);
    EXPECT_EQ(Engine::Templates::GetActiveSceneName(), "SceneTitle");
    EXPECT_EQ(UIManager::Instance().GetCurrentOpenPopup(), nullptr);
    EXPECT_FALSE(UIManager::Instance().IsSceneChanging());
}

TEST_F(TitleScene, AlertMarkersFollowTheirOwnersEvents)
{
    // The two start with opposite values and are then both flipped, so markers wired to each
    // other's owner would fail.
    bool pass = true, dailyFree = false;
    UILinks::isPassAlert = [&] { return pass; };
    UILinks::isDailyFreeAlert = [&] { return dailyFree; };
    UILinks::m_eventChangePass = &passChange;
    UILinks::m_eventChangeDailyFree = &dailyFreeChange;
    SceneTitle& title = Enter();
    EXPECT_TRUE(title.m_objAlertPass->IsActiveSelf());
    EXPECT_FALSE(title.m_objAlertDailyFree->IsActiveSelf());
    pass = false;
    dailyFree = true;
    // Changing the locals tells the scene nothing; the event makes it ask again. No frame is
    // stepped before the checks, so the markers must change within Invoke.
    passChange.Invoke();
    dailyFreeChange.Invoke();
    EXPECT_FALSE(title.m_objAlertPass->IsActiveSelf());
    EXPECT_TRUE(title.m_objAlertDailyFree->IsActiveSelf());
}

TEST_F(TitleScene, ButtonsOpenTheirOwnersPopups)
{
    int shop = 0, dailyFree = 0, rank = 0;
    UILinks::openPopupShop = [&] { ++shop; };
    UILinks::openPopupDailyFree = [&] { ++dailyFree; };
    UILinks::showLeaderboard = [&] { ++rank; };
    Enter();
    harness.Seconds(1.0);
    // The first three buttons reach the counters above, while the pass button is counted by the
    // fixture's passPopups.
    for (const char* button : {"m_btnShop", "m_btnDailyFree", "m_btnRank", "m_btnPass"})
        EXPECT_TRUE(Tap(button)) << button;
    // The lambdas hold references to this function's locals, so they are removed before it
    // returns.
    UILinks::openPopupShop = {};
    UILinks::openPopupDailyFree = {};
    UILinks::showLeaderboard = {};
    EXPECT_EQ(shop, 1);
    EXPECT_EQ(dailyFree, 1);
    EXPECT_EQ(rank, 1);
    EXPECT_EQ(passPopups, 1);
}

TEST_F(TitleScene, ALanguageChangeRewritesTheStandingAndLaysItOutAgain)
{
    SetCleared(12, 140);
    SceneTitle& title = Enter();
    const std::string before = title.m_textIQName->GetText();
    const Engine::Vector3 laidOut = title.m_imgQIcon->GetTransform().GetLocalPosition();
    // The layout puts the icon left of the centre, at a negative x. Parking it at 123 shows
    // whether the layout has run: still 123 means not yet, below zero means done.
    title.m_imgQIcon->GetTransform().SetLocalPosition({123.0f, 0.0f, 0.0f});
    Controller::Setting::ChangeLanguage();
    // Text() now looks up the new language, and no frame has passed, so the texts must be
    // rewritten within ChangeLanguage itself.
    EXPECT_EQ(title.m_textLastOpenLevel->GetText(), Text("Normal23") + " 12");
    EXPECT_EQ(title.m_textIQName->GetText(), Text(Controller::IQ::GetIQCharacterData(140).name));
    // The IQ is unchanged, so only the language can make the name differ.
    EXPECT_NE(title.m_textIQName->GetText(), before);
    // The line is laid out again once the new text has been measured, one frame later.
    EXPECT_FLOAT_EQ(title.m_imgQIcon->GetTransform().GetLocalPosition().x, 123.0f);
    harness.Frames(2);
    EXPECT_LT(title.m_imgQIcon->GetTransform().GetLocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(title.m_imgQIcon->GetTransform().GetLocalPosition().y, laidOut.y);
}

TEST_F(TitleScene, TheGemCounterIsPlacedUnderItsRootWithTheShopButtonOn)
{
    SceneTitle& title = Enter();
    ASSERT_NE(title.m_uiGem, nullptr);
    EXPECT_EQ(title.m_uiGem->GetGameObject().GetParent(), title.m_transRootUIGem);
    EXPECT_TRUE(title.m_uiGem->m_btnShop->IsEnabled());
    // A second counter placed under the same root would raise this count.
    EXPECT_EQ(title.m_transRootUIGem->GetChildren().size(), 1u);
}

} // namespace
} // namespace LevelEndTest
