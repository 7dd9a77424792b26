// The result popup on the fixed frame clock: when each group appears, the gauge at the first and
// the tenth level of a ten, the pass popup of a full gauge, the follow-up popups, the texts, the
// back key while it opens, a language change while it runs, and records it cannot show as they are.
#include "LevelEndFixture.h"

#include <cmath>
#include <map>
#include <string>

#include "data/controller/ControllerSetting.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "data/save/Save.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "data/config/ConstData.h"
#include "game/result/UIPopupReview.h"
#include "data/controller/ControllerIQ.h"
#include "data/runtime/DataIQ.h"
#include "game/result/UIResultLevelBonus.h"
#include "ui/SpriteManager.h"
#include "data/translate/TranslateManager.h"

namespace LevelEndTest {
namespace {

// The first moment, from the end of the open animation, at which each step of the sequence shows.
struct Timeline {
    // A step that was not seen during the run has no entry, which At reports as -1.
    std::map<std::string, double> first;
    double At(const std::string& step) const
    {
        const auto found = first.find(step);
        // The -1 lets a test assert that a step did not show with EXPECT_LT(At(...), 0.0), and
        // makes a missing step fail a check against its expected time.
        return found == first.end() ? -1.0 : found->second;
    }
};

// Measures when the parts of the result popup appear. A test records a clear, opens the popup with
// OpenResult, then calls Run at once so that time zero is the end of the open animation.
class ResultSequence : public LevelEndFixture {
protected:
    // A phone, which has a store page to review on (the desktop and the web have none).
    ResultSequence() { ConstData::SetPlatformName("android"); }
    // The platform name is set through a static call and would outlast the fixture, so it is
    // cleared here.
    ~ResultSequence() override { ConstData::SetPlatformName({}); }

    // Polls the conditions once per frame and stores the first time each one holds. It samples
    // before it advances, so a step already visible at the call gets time 0.
    Timeline Run(UIPopupResult& result, double seconds)
    {
        Timeline timeline;
        const double start = Now();
        // The map is walked in alphabetical order, so "character" is recorded before "icon
        // shrinks" is asked in the same frame. That order matters: the icon rests at scale 1,
        // already below kRevealScale, until the reveal enlarges it, so a small scale counts as
        // shrinking only once the character has been seen.
        const std::map<std::string, std::function<bool()>> steps = {
            {"iq", [&] { return result.m_canvasGroupIQ->GetAlpha() > 0.0f; }},
            {"time", [&] { return result.m_canvasGroupTime->GetAlpha() > 0.0f; }},
            {"character", [&] { return result.m_canvasGroupIQCharacter->GetAlpha() > 0.0f; }},
            {"icon shrinks", [&] { return result.m_imgCharacterIcon->GetTransform().GetLocalScale().x < UIPopupResult::kRevealScale - 0.001f &&
                                          timeline.At("character") >= 0.0; }},
            {"level bonus", [&] { return result.m_canvasGroupClearReward->GetAlpha() > 0.0f; }},
            {"pass", [&] { return passPopups > 0; }},
            {"next", [&] { return result.m_btnNext->GetGameObject().IsActiveSelf(); }},
            {"done", [&] { return result.IsSequenceDone(); }},
            {"review", [&] { return UIManager::Instance().GetOpenPopup<UIPopupReview>() != nullptr; }},
            {"new skin", [&] { return skinAnnouncements > 0; }},
        };
        for (int frame = 0; Now() - start < seconds; ++frame) {
            for (const auto& [name, shown] : steps)
                if (!timeline.first.count(name) && shown())
                    timeline.first[name] = Now() - start;
            harness.Frames(1);
        }
        return timeline;
    }
};

// Within three frames of 1/64 s.
constexpr double kSlack = 3.0 / 64.0;

TEST_F(ResultSequence, ARepeatedClearShowsTheGaugeAtOnceAndTheButtonsSoonAfterItsFade)
{
    // False makes level 7 already cleared before this clear, so the gauge has nothing to add and
    // stands at 7/10 (263.2) from the start.
    ClearLevel(7, false, 40);
    UIPopupResult& result = OpenResult();
    EXPECT_FALSE(result.m_btnNext->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(result.m_canvasGroupButtons->IsInteractable());
    EXPECT_NEAR(result.m_levelBonus->GetGaugeWidth(), 376.0f * 7 / 10, 0.01f);
    const Timeline t = Run(result, 5.0);
    EXPECT_NEAR(t.At("iq"), 0.0, kSlack);
    EXPECT_NEAR(t.At("time"), 0.3, kSlack);
    EXPECT_NEAR(t.At("character"), 0.9, kSlack);
    EXPECT_NEAR(t.At("icon shrinks"), 1.7, kSlack);
    EXPECT_NEAR(t.At("level bonus"), 2.0, kSlack);
    // Without a fill, the buttons follow the level bonus by the 0.3 s wait alone: 2.0 + 0.3. The
    // sequence ends one second after that.
    EXPECT_NEAR(t.At("next"), 2.3, kSlack);
    EXPECT_NEAR(t.At("done"), 3.3, kSlack);
    EXPECT_LT(t.At("pass"), 0.0);
    EXPECT_LT(t.At("review"), 0.0);
    EXPECT_NEAR(result.m_levelBonus->GetGaugeWidth(), 376.0f * 7 / 10, 0.01f);
    EXPECT_TRUE(result.m_canvasGroupButtons->IsInteractable());
    EXPECT_FLOAT_EQ(result.m_canvasGroupButtons->GetAlpha(), 1.0f);
    // The icon is back at its place beside the name, at its own scale.
    EXPECT_FLOAT_EQ(result.m_imgCharacterIcon->GetTransform().GetLocalScale().x, 1.0f);
    EXPECT_LT(result.m_imgCharacterIcon->GetTransform().GetLocalPosition().x, 0.0f);
}

TEST_F(ResultSequence, FirstClearOfTheFirstLevelOfATenFillsTheGaugeFromNothing)
{
    // Level 11 is the first of its ten, so the count goes from 0 to 1 and the width from 0 to
    // 37.6.
    ClearLevel(11, true, 30);
    UIPopupResult& result = OpenResult();
    EXPECT_NEAR(result.m_levelBonus->GetGaugeWidth(), 0.0f, 0.01f);
    EXPECT_EQ(result.m_levelBonus->m_textLevelBonusCount->GetText(), "Level 0/10");
    const Timeline t = Run(result, 5.0);
    EXPECT_NEAR(result.m_levelBonus->GetGaugeWidth(), 37.6f, 0.01f);
    EXPECT_EQ(result.m_levelBonus->m_textLevelBonusCount->GetText(), "Level 1/10");
    // The fill (0.3 s) runs before the 0.3 s wait.
    EXPECT_NEAR(t.At("next"), 2.6, kSlack);
    EXPECT_LT(t.At("pass"), 0.0);
    // Level 11's first clear asks for a review once the buttons are up, then the skins follow.
    EXPECT_NEAR(t.At("review"), 3.6 + 0.6, kSlack);
}

TEST_F(ResultSequence, FirstClearOfTheTenthLevelFillsTheGaugeAndOpensThePass)
{
    // Level 20 counts as 10 of 10, so a first clear starts at 9/10 (338.4) and fills to the whole
    // 376.
    ClearLevel(20, true, 30);
    UIPopupResult& result = OpenResult();
    EXPECT_NEAR(result.m_levelBonus->GetGaugeWidth(), 376.0f * 9 / 10, 0.01f);
    const Timeline t = Run(result, 5.0);
    EXPECT_NEAR(result.m_levelBonus->GetGaugeWidth(), 376.0f, 0.01f);
    EXPECT_EQ(result.m_levelBonus->m_textLevelBonusCount->GetText(), "Level 10/10");
    EXPECT_EQ(passPopups, 1);
    // Bonus group at 2.0, 0.3 s of fill, then 0.5 s before the pass at 2.8. The buttons wait
    // another 0.3 s, to 3.1. The pass slot only counts calls, so no real popup opens here.
    EXPECT_NEAR(t.At("pass"), 2.0 + 0.3 + 0.5, kSlack);
    EXPECT_NEAR(t.At("next"), 2.0 + 0.3 + 0.5 + 0.3, kSlack);
    EXPECT_LT(t.At("review"), 0.0);
}

TEST_F(ResultSequence, TheGaugeHalfwayThroughItsFill)
{
    ClearLevel(5, true, 30);
    UIPopupResult& result = OpenResult();
    // The fill starts at 2.0 and lasts 0.3 s, so this stops in its middle. The width must then lie
    // strictly between the ends, 150.4 and 188, with a margin of 1 that rules out a gauge that has
    // not moved or has already finished.
    harness.Seconds(2.0 + 0.15);
    const float width = result.m_levelBonus->GetGaugeWidth();
    EXPECT_GT(width, 376.0f * 4 / 10 + 1.0f);
    EXPECT_LT(width, 376.0f * 5 / 10 - 1.0f);
}

TEST_F(ResultSequence, OpeningAsksForAShortVibrationUnlessVibrationIsOff)
{
    std::vector<int> buzzes;
    // The handler holds a reference to the local buzzes, so it has to be removed before the test
    // returns.
    Engine::Haptics::SetHandler([&](int ms) { buzzes.push_back(ms); });
    ClearLevel(3, false, 30);
    OpenResult();
    EXPECT_EQ(buzzes, std::vector<int>{100});
    // The popup must be gone before the second OpenResult, or that call would not test a new
    // opening.
    UIManager::Instance().CloseAllPopup();
    harness.Seconds(1.0);
    Save::Setting::saveSetting.EnableVibrator = false;
    OpenResult();
    Engine::Haptics::SetHandler({});
    // Still a single entry: the second opening added none.
    EXPECT_EQ(buzzes, std::vector<int>{100});
}

TEST_F(ResultSequence, TextsOfTheLevelTheIQAndAClearOfOverAnHour)
{
    ClearLevel(3, false, 3725);
    UIPopupResult& result = OpenResult();
    EXPECT_EQ(result.m_textLevel->GetText(), "Level 3");
    // By now the time has appeared and the IQ has stopped counting, so the texts are final.
    harness.Seconds(2.0);
    EXPECT_EQ(result.m_textIQ->GetText(), std::to_string(Data::Level::currentIQ.iq));
    EXPECT_EQ(result.m_textTime->GetText(), "Time  01:02:05");
    // The character is looked up from the level's save data, while the IQ text above comes from
    // currentIQ.
    const IQCharacterData character = Controller::IQ::GetIQCharacterData(Data::Level::GetLevelData(3)->saveData->i);
    EXPECT_EQ(result.m_imgCharacterIcon->GetSpriteName(), SpriteManager::GetIQCharacterName(character.characterIndex));
    EXPECT_EQ(result.m_textCharacterName->GetText(), TranslateManager::Instance().GetTranslateText(character.name));
}

TEST_F(ResultSequence, TheIQCountsUpWithATickForEveryNewNumber)
{
    ClearLevel(4, false, 30);
    UIPopupResult& result = OpenResult();
    std::vector<std::string> shown;
    // Forty frames are 0.625 s. Only a text that differs from the last one is stored, so the list
    // holds each number as it changes.
    for (int i = 0; i < 40; ++i) {
        if (shown.empty() || shown.back() != result.m_textIQ->GetText())
            shown.push_back(result.m_textIQ->GetText());
        harness.Frames(1);
    }
    // Proves that the number counts rather than jumps to its end; with a single entry the loop
    // below would check nothing.
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(shown.back(), std::to_string(Data::Level::currentIQ.iq));
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_LT(std::stoi(shown[i - 1]), std::stoi(shown[i])) << i;
}

TEST_F(ResultSequence, TheBackKeyDuringTheOpenAnimationDoesNothingAndAfterwardsGoesHome)
{
    ClearLevel(6, false, 30);
    // Opened directly, because OpenResult would run past the animation this test needs to
    // interrupt.
    UIPopupResult::Open();
    harness.Frames(2);
    ASSERT_NE(Result(), nullptr);
    ASSERT_FALSE(Result()->IsOpenComplete());
    // The key reports true although nothing closes: the popup takes it, and the half second that
    // follows shows that it has no delayed effect either.
    EXPECT_TRUE(UIManager::Instance().AndroidBackKey());
    harness.Seconds(0.5);
    ASSERT_NE(Result(), nullptr);
    EXPECT_TRUE(Result()->IsOpenComplete());
    EXPECT_FALSE(UIManager::Instance().IsSceneChanging());
    UIManager::Instance().AndroidBackKey();
    // Long enough for the popup to close but not for the scene change to end, so both states can
    // be checked before the title scene is up.
    harness.Seconds(0.4);
    EXPECT_EQ(Result(), nullptr);
    EXPECT_TRUE(UIManager::Instance().IsSceneChanging());
    harness.Seconds(1.5);
    EXPECT_EQ(Engine::Templates::GetActiveSceneName(), "SceneTitle");
}

TEST_F(ResultSequence, NextChoosesTheFollowingLevelAndWritesTheSaveUnderTheCover)
{
    ClearLevel(8, true, 30);
    UIPopupResult& result = OpenResult();
    // A first clear away from the tenth level ends its sequence at 3.6 s, so the buttons are ready
    // at 4.0.
    harness.Seconds(4.0);
    ASSERT_TRUE(result.IsSequenceDone());
    ASSERT_TRUE(Tap("m_btnNext"));
    harness.Seconds(2.0);
    EXPECT_EQ(Data::Level::currentLevel, 9);
    // Level 9 has not been cleared yet, so its game counts as a first clear.
    EXPECT_TRUE(Data::Level::isFirstClearMap);
    EXPECT_EQ(Engine::Templates::GetActiveSceneName(), "SceneGame");
    // The cleared level is in the store.
    const std::string level = Engine::PreferenceStore::Instance().GetString("level");
    EXPECT_NE(level.find("\"level\":8"), std::string::npos) << level;
}

// Left during the reveal (the back key goes home), the popup starts over cleanly the next time.
TEST_F(ResultSequence, ReopenedAfterLeavingMidwayItRunsTheWholeSequenceAgain)
{
    ClearLevel(6, false, 30);
    UIPopupResult& result = OpenResult();
    // One second falls between the character's appearance at 0.9 and the shrink at 1.7, so the
    // popup is left with its icon enlarged.
    harness.Seconds(1.0);
    EXPECT_FLOAT_EQ(result.m_imgCharacterIcon->GetTransform().GetLocalScale().x, UIPopupResult::kRevealScale);
    UIManager::Instance().AndroidBackKey();
    harness.Seconds(2.0);
    ASSERT_EQ(Result(), nullptr);
    ClearLevel(6, false, 30);
    UIPopupResult& again = OpenResult();
    // The same object is opened again, so whatever the interrupted run left behind must be reset
    // on opening: the icon's scale, the character's alpha and the Next button.
    EXPECT_EQ(&again, &result);
    EXPECT_FLOAT_EQ(again.m_imgCharacterIcon->GetTransform().GetLocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(again.m_canvasGroupIQCharacter->GetAlpha(), 0.0f);
    EXPECT_FALSE(again.m_btnNext->GetGameObject().IsActiveSelf());
    const Timeline t = Run(again, 4.0);
    EXPECT_NEAR(t.At("next"), 2.3, kSlack);
}

TEST_F(ResultSequence, RetryChoosesTheSameLevel)
{
    ClearLevel(8, true, 30);
    OpenResult();
    harness.Seconds(4.0);
    ASSERT_TRUE(Tap("m_btnRetry"));
    harness.Seconds(2.0);
    EXPECT_EQ(Data::Level::currentLevel, 8);
    // The clear just recorded makes level 8 a cleared one, so playing it again is no first clear.
    EXPECT_FALSE(Data::Level::isFirstClearMap);
    EXPECT_EQ(Engine::Templates::GetActiveSceneName(), "SceneGame");
}

TEST_F(ResultSequence, ThreeUnlockedSkinsAreAnnouncedOneAfterAnother)
{
    // The fixture's slot takes one off this count per call and keeps the close action; at 0 it
    // returns false and stores nothing.
    newSkins = 3;
    ClearLevel(15, true, 30);
    OpenResult();
    harness.Seconds(5.0);
    EXPECT_EQ(skinAnnouncements, 1);
    for (int shown = 2; shown <= 3; ++shown) {
        // Copied before the call, because closing announces the next skin, which appends to
        // skinCloseActions. The vector may then reallocate and destroy the function while it runs.
        auto close = skinCloseActions.back();
        close();
        EXPECT_EQ(skinAnnouncements, shown);
    }
    // No skin is left, so the slot appends nothing and the action can be called in place.
    skinCloseActions.back()();
    EXPECT_EQ(skinAnnouncements, 3);
    EXPECT_EQ(UIManager::Instance().GetOpenPopup<UIPopupReview>(), nullptr);
}

TEST_F(ResultSequence, ReviewOnlyAfterTheFirstClearOfLevelEleven)
{
    // Only where the platform has a store page to review on (none on the desktop or the web).
    const struct {
        int level;
        bool first;
        const char* platform;
        bool review;
    } cases[] = {{11, true, "android", true}, {11, true, "ios", true},  {11, false, "android", false},
                 {12, true, "android", false}, {10, true, "ios", false}, {11, true, "linux", false},
                 {11, true, "web", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        // Replaces the fixture's "android" before the popup opens; the destructor clears whichever
        // name came last.
        ConstData::SetPlatformName(c.platform);
        ClearLevel(c.level, c.first, 30);
        OpenResult();
        harness.Seconds(5.0);
        EXPECT_EQ(UIManager::Instance().GetOpenPopup<UIPopupReview>() != nullptr, c.review) << c.level << " " << c.first;
        // Closes the review as well, so that it cannot be found open in the next case.
        UIManager::Instance().CloseAllPopup();
        harness.Seconds(1.0);
    }
}

TEST_F(ResultSequence, ALanguageChangeWhileRunningRewritesTheTextsAndKeepsTheTime)
{
    ClearLevel(3, false, 125);
    UIPopupResult& result = OpenResult();
    // The time text has been visible since 0.3 s and the sequence is still running, so the change
    // has to rewrite shown texts without restarting the steps.
    harness.Seconds(1.0);
    Controller::Setting::ChangeLanguage();
    harness.Seconds(3.0);
    const TranslateManager& translate = TranslateManager::Instance();
    // Expected texts come from the translator after the change, so the test does not depend on
    // which language follows.
    EXPECT_EQ(result.m_textLevel->GetText(), translate.GetTranslateText("Normal23") + " 3");
    EXPECT_EQ(result.m_textTime->GetText(), translate.GetTranslateText("Normal273") + "  02:05");
    // This second change comes after the end of the sequence at 3.3 s, which must stay done.
    Controller::Setting::ChangeLanguage();
    harness.Frames(2);
    EXPECT_EQ(result.m_textTime->GetText(), translate.GetTranslateText("Normal273") + "  02:05");
    EXPECT_TRUE(result.IsSequenceDone());
}

// A record without an IQ shows the lowest character, a best IQ beyond the scale the highest, and
// a character without a picture keeps the sequence going with the name alone.
TEST_F(ResultSequence, RecordsOutsideTheScaleStillShowAResult)
{
    const auto& scale = Data::IQ::iQCharacterDatas;
    // The cases below read front() and back(), which need a table with entries.
    ASSERT_FALSE(scale.empty());
    const struct {
        int bestIQ;
        std::string name;
    } cases[] = {{0, scale.back().name}, {100000, scale.front().name}};
    for (const auto& c : cases) {
        ClearLevel(5, false, 30);
        // Written after ClearLevel, so that recording the clear cannot alter it, and before the
        // popup opens.
        Data::Level::GetLevelData(5)->saveData->i = c.bestIQ;
        UIPopupResult& result = OpenResult();
        EXPECT_EQ(result.m_textCharacterName->GetText(), TranslateManager::Instance().GetTranslateText(c.name)) << c.bestIQ;
        UIManager::Instance().CloseAllPopup();
        harness.Seconds(1.0);
    }

    // A real copy: scale is a reference to the live table and changes with it.
    auto saved = Data::IQ::iQCharacterDatas;
    for (auto& step : Data::IQ::iQCharacterDatas)
        step.characterIndex = 99;
    ClearLevel(5, false, 30);
    UIPopupResult& result = OpenResult();
    harness.Seconds(5.0);
    // The table is static and would carry the changed indexes into later tests, so it is restored
    // before the last check.
    Data::IQ::iQCharacterDatas = saved;
    EXPECT_TRUE(result.IsSequenceDone());
}

} // namespace
} // namespace LevelEndTest
