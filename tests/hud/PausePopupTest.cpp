// The pause popup over the game scene and the notice: game time frozen exactly while the pause
// popup is open (popups over it included), the back key ignored until the open animation has
// finished, the sound click heard only when sound has just been switched on, the language list
// wrapping, the way home with its confirmation, and the notice's buttons and callbacks.
#include "HudFixture.h"

#include "data/controller/ControllerSetting.h"
#include "data/runtime/Data.h"
#include "data/save/Save.h"
#include "data/translate/TranslateManager.h"
#include "engine/core/Time.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "features/title/SceneTitle.h"
#include "services/sound/SoundManager.h"
#include "ui/popup/UIPopupNotice.h"
#include "features/pause/UIPopupPause.h"

namespace HudTest {
namespace {

// The tests in this file never tap a bottle, so the board stays unsolved and the game in progress.
// -1 marks an empty slot, so {3, 3, 3, -1} is a bottle one ball short of complete.
const std::vector<std::array<int, 4>> kBoard = {{1, 1, 2, 2}, {3, 3, 3, -1}, {-1, -1, -1, -1}, {2, 1, -1, -1}};
using LANGUAGE = TranslateManager::LANGUAGE_TYPE;

// The helpers look the popups up afresh on each call, so a null result means that popup is not
// open at that moment. Tests use this both to reach a popup and to prove that it has gone.
class PausePopupTest : public HudFixture {
protected:
    // Starts a game and reaches the pause through its button. The half second lets the open
    // animation finish although game time is already stopped. It uses EXPECT because ASSERT macros
    // need a void function, so the result can be null and callers check it before use.
    UIPopupPause* OpenPause()
    {
        StartGame(6, kBoard);
        EXPECT_TRUE(Tap("m_btnPause"));
        harness.Seconds(0.5);
        UIPopupPause* pause = UIManager::Instance().GetOpenPopup<UIPopupPause>();
        EXPECT_NE(pause, nullptr);
        // The null test comes first so that a popup that failed to open gives a failed expectation
        // instead of a crash.
        EXPECT_TRUE(pause && pause->IsOpenComplete());
        return pause;
    }
    static UIPopupNotice* Notice() { return UIManager::Instance().GetOpenPopup<UIPopupNotice>(); }
    static UIPopupPause* Pause() { return UIManager::Instance().GetOpenPopup<UIPopupPause>(); }
    static float PlayTime() { return Save::Ingame::saveIngame.m_playTime; }
};

TEST_F(PausePopupTest, GameTimeStandsStillWhileThePauseIsOpenAndPopupsOverIt)
{
    StartGame(6, kBoard);
    ASSERT_TRUE(Tap("m_btnPause"));
    // Read before the half second below is simulated: time has to stop with the press, not when
    // the open animation ends.
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    harness.Seconds(0.5);
    ASSERT_NE(Pause(), nullptr);
    // Taken once time has stopped, so the later comparison can ask for exact equality: nothing at
    // all may be added while the pause is open, whatever opens and closes over it.
    const float frozen = PlayTime();
    // The confirmation of the way home opens over it, and is left with No.
    ASSERT_TRUE(Tap("m_btnHome"));
    harness.Seconds(0.5);
    ASSERT_NE(Notice(), nullptr);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    ASSERT_TRUE(Tap("m_btnNo"));
    harness.Seconds(0.5);
    EXPECT_EQ(Notice(), nullptr);
    ASSERT_NE(Pause(), nullptr);
    // Closing the notice must not start time again by itself, because the pause popup beneath it
    // is still open.
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(PlayTime(), frozen);
    // Continue: time runs again once the popup has closed.
    ASSERT_TRUE(Tap("m_btnContinue"));
    harness.Seconds(0.5);
    EXPECT_EQ(Pause(), nullptr);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    harness.Seconds(0.5);
    // Half a second is simulated at normal speed after the popup has gone. Asking for 0.4 leaves a
    // margin for frame steps.
    EXPECT_GT(PlayTime(), frozen + 0.4f);
}

TEST_F(PausePopupTest, BackKeyActsOnlyOnceTheOpenAnimationHasFinished)
{
    StartGame(6, kBoard);
    UIManager& manager = UIManager::Instance();
    // Opened straight through the manager, so that the key press below falls two frames into the
    // open animation.
    manager.OpenPopup<UIPopupPause>(0.9f, true, true);
    harness.Frames(2);
    // The precondition of this step: if the animation were already over, the back key would
    // rightly close the popup.
    ASSERT_FALSE(Pause()->IsOpenComplete());
    manager.AndroidBackKey();
    harness.Seconds(0.5);
    // The early key press is dropped, not kept for later: the popup is still open after its
    // animation has ended.
    ASSERT_NE(Pause(), nullptr);
    EXPECT_TRUE(Pause()->IsOpenComplete());

    // The notice over it: the same rule, and the back key goes to the notice, not the pause.
    UIPopupNotice* notice = manager.OpenPopup<UIPopupNotice>(0.9f, true, true);
    int closed = 0;
    // Only the last callback, the one for leaving by the back key, is given. Its counter must stay
    // 0 after the early press and reach 1 after the later one.
    notice->SetData(true, "title", "text", {}, {}, {}, [&] { ++closed; });
    harness.Frames(2);
    manager.AndroidBackKey();
    harness.Seconds(0.5);
    ASSERT_NE(Notice(), nullptr);
    EXPECT_EQ(closed, 0);
    manager.AndroidBackKey();
    harness.Seconds(0.5);
    EXPECT_EQ(Notice(), nullptr);
    EXPECT_EQ(closed, 1);
    ASSERT_NE(Pause(), nullptr);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);

    // With the notice gone the pause popup is on top again, so this third key press closes it and
    // time runs.
    manager.AndroidBackKey();
    harness.Seconds(0.5);
    EXPECT_EQ(Pause(), nullptr);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(PausePopupTest, SoundButtonClicksOnlyWhenSoundHasJustBeenSwitchedOn)
{
    UIPopupPause* pause = OpenPause();
    ASSERT_NE(pause, nullptr);
    SoundManager& sound = SoundManager::Instance();
    ASSERT_TRUE(sound.IsInitialised());
    ASSERT_TRUE(Save::Setting::saveSetting.EnableSound);
    // A click is detected by the time stamp of the last button sound: an unchanged stamp means
    // silence, a later one means it was played.
    auto lastClick = [&] { return sound.m_dicLastPlayTime[SoundManager::SOUND_EFFECT_TYPE::button]; };
    EXPECT_EQ(pause->m_imgSound->GetSpriteName(), pause->m_spriteEnableSound);

    double before = lastClick();
    ASSERT_TRUE(Tap("m_btnSound"));
    EXPECT_FALSE(Save::Setting::saveSetting.EnableSound);
    EXPECT_EQ(lastClick(), before) << "muted: no click";
    EXPECT_EQ(pause->m_imgSound->GetSpriteName(), pause->m_spriteDisableSound);

    // Moves the clock on, so that a new click gets a strictly later stamp than the one read next.
    harness.Seconds(0.2);
    before = lastClick();
    ASSERT_TRUE(Tap("m_btnSound"));
    EXPECT_TRUE(Save::Setting::saveSetting.EnableSound);
    EXPECT_GT(lastClick(), before) << "unmuted: the click is heard";
    EXPECT_EQ(pause->m_imgSound->GetSpriteName(), pause->m_spriteEnableSound);

    // Vibration: its icon follows its setting.
    ASSERT_TRUE(Tap("m_btnVibrator"));
    EXPECT_FALSE(Save::Setting::saveSetting.EnableVibrator);
    EXPECT_EQ(pause->m_imgVibrator->GetSpriteName(), pause->m_spriteDisableVibrator);
    ASSERT_TRUE(Tap("m_btnVibrator"));
    EXPECT_EQ(pause->m_imgVibrator->GetSpriteName(), pause->m_spriteEnableVibrator);
}

TEST_F(PausePopupTest, LanguageOnTheLastOfTheListSelectsTheFirstAndTheTextsFollow)
{
    // The saved setting and the loaded texts are set together, before the popup opens, so that
    // both start from the last language and one tap has to wrap round to the first.
    Save::Setting::saveSetting.language = LANGUAGE::IT;
    TranslateManager::Instance().SetLanguageData(LANGUAGE::IT);
    UIPopupPause* pause = OpenPause();
    ASSERT_NE(pause, nullptr);
    const std::string italian = pause->m_textContinue->GetText();
    ASSERT_TRUE(Tap("m_btnLangauge"));
    EXPECT_EQ(Save::Setting::saveSetting.language, LANGUAGE::EN);
    EXPECT_EQ(TranslateManager::Instance().GetCurrent(), LANGUAGE::EN);
    EXPECT_EQ(pause->m_textContinue->GetText(), TranslateManager::Instance().GetTranslateText("Normal07"));
    // Guards the check above: it shows that the label really changed and that the two languages do
    // not just share a word.
    EXPECT_NE(pause->m_textContinue->GetText(), italian);
}

// The language button names the language shown in its own words, all the way round the list.
TEST_F(PausePopupTest, LanguageButtonNamesTheLanguageShownInItsOwnWords)
{
    Save::Setting::saveSetting.language = LANGUAGE::EN;
    TranslateManager::Instance().SetLanguageData(LANGUAGE::EN);
    UIPopupPause* pause = OpenPause();
    ASSERT_NE(pause, nullptr);
    // The names are in the order the taps reach them, starting after English: the first tap gives
    // KO, the fifteenth IT, and the sixteenth wraps back to EN. A language added to the cycle
    // needs its row at the matching place.
    const std::pair<LANGUAGE, const char*> names[] = {
        {LANGUAGE::KO, "한국어"},  {LANGUAGE::TC, "繁體中文"}, {LANGUAGE::SC, "简体中文"}, {LANGUAGE::JA, "日本語"},
        {LANGUAGE::DE, "Deutsch"}, {LANGUAGE::ES, "Español"}, {LANGUAGE::FR, "Français"}, {LANGUAGE::RU, "Русский"},
        {LANGUAGE::ID, "Bahasa Indonesia"}, {LANGUAGE::AR, "العربية"}, {LANGUAGE::MS, "Bahasa Melayu"},
        {LANGUAGE::TH, "ไทย"}, {LANGUAGE::PT, "Português"}, {LANGUAGE::TR, "Türkçe"}, {LANGUAGE::IT, "Italiano"},
        {LANGUAGE::EN, "English"}};
    EXPECT_EQ(pause->m_textLangauge->GetText(), "English");
    for (const auto& [language, name] : names) {
        ASSERT_TRUE(Tap("m_btnLangauge"));
        EXPECT_EQ(TranslateManager::Instance().GetCurrent(), language);
        EXPECT_EQ(pause->m_textLangauge->GetText(), name);
    }
}

TEST_F(PausePopupTest, HomeConfirmedLeavesForTheTitleAndTheGameIsNoLongerResumable)
{
    ASSERT_NE(OpenPause(), nullptr);
    ASSERT_TRUE(Tap("m_btnHome"));
    harness.Seconds(0.5);
    UIPopupNotice* notice = Notice();
    ASSERT_NE(notice, nullptr);
    const TranslateManager& translate = TranslateManager::Instance();
    // Texts are compared through their translation keys, so the wording may change without
    // breaking the test.
    EXPECT_EQ(notice->m_textTitle->GetText(), translate.GetTranslateText("Normal99"));
    EXPECT_EQ(notice->m_textContents->GetText(), translate.GetTranslateText("Normal162"));
    EXPECT_EQ(notice->m_textYes->GetText(), translate.GetTranslateText("Normal11"));
    EXPECT_EQ(notice->m_textNo->GetText(), translate.GetTranslateText("Normal12"));
    EXPECT_FALSE(notice->m_btnOK->GetGameObject().IsActiveSelf());
    ASSERT_TRUE(Tap("m_btnYes"));
    // The notice closes, then the pause popup (each with its close animation).
    harness.Seconds(0.6);
    EXPECT_TRUE(UIManager::Instance().m_listOpenPopup.empty());
    EXPECT_FALSE(Save::Ingame::saveIngame.m_isPlaying);
    // The scene change needs more time than the popups. After it the title exists, the game
    // manager is gone and the time scale is 1 again, not left at the pause's 0.
    harness.Seconds(2.0);
    EXPECT_NE(harness.world->FindObjectOfType<SceneTitle>(), nullptr);
    EXPECT_EQ(GameManager::Find(), nullptr);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(PausePopupTest, HomeRefusedByNoOrBackClosesOnlyTheNotice)
{
    for (const bool useBack : {false, true}) {
        SCOPED_TRACE(useBack ? "back key" : "No");
        ASSERT_NE(OpenPause(), nullptr);
        ASSERT_TRUE(Tap("m_btnHome"));
        harness.Seconds(0.5);
        ASSERT_NE(Notice(), nullptr);
        if (useBack)
            UIManager::Instance().AndroidBackKey();
        else
            ASSERT_TRUE(Tap("m_btnNo"));
        harness.Seconds(0.5);
        EXPECT_EQ(Notice(), nullptr);
        EXPECT_NE(Pause(), nullptr);
        EXPECT_TRUE(Save::Ingame::saveIngame.m_isPlaying);
        EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
        EXPECT_NE(GameManager::Find(), nullptr);
        // The pause popup is still open here on purpose. It is closed so that the second pass
        // starts its game without it.
        UIManager::Instance().CloseAllPopup();
        harness.Seconds(0.5);
    }
}

TEST_F(PausePopupTest, ShopSkinAndLevelButtonsOpenTheirPopupsAndTheSkinBadgeShowsNewSkins)
{
    std::vector<std::string> opened;
    UILinks::openPopupShop = [&] { opened.push_back("shop"); };
    UILinks::openPopupSkin = [&] { opened.push_back("skin"); };
    UILinks::openPopupLevelList = [&] { opened.push_back("level"); };
    UILinks::m_eventChangeSkinAlert = &skinAlert;
    // Set before the popup opens, which has to show the badge from the start. Below, the flag is
    // cleared and the event raised, and the open popup has to follow.
    Data::Skin::m_isNewBottleAlert = true;
    UIPopupPause* pause = OpenPause();
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->m_objSkinAlert->IsActiveSelf());
    Data::Skin::m_isNewBottleAlert = false;
    skinAlert.Invoke();
    EXPECT_FALSE(pause->m_objSkinAlert->IsActiveSelf());
    for (const char* button : {"m_btnShop", "m_btnSkin", "m_btnLevel"})
        ASSERT_TRUE(Tap(button));
    EXPECT_EQ(opened, (std::vector<std::string>{"shop", "skin", "level"}));
    // The callbacks refer to the local list above, so they are removed before it goes out of
    // scope.
    UILinks::openPopupShop = UILinks::openPopupSkin = UILinks::openPopupLevelList = {};
}

// The notice on its own: which buttons show, which callback runs for each way out, and when.
TEST_F(PausePopupTest, NoticeRunsTheCallbackOfTheWayItWasLeftAfterClosing)
{
    StartGame(6, kBoard);
    // One way out of the notice. isOK picks the single-button form over Yes/No, and ran names the
    // one callback expected. The back key counts as "close" in both forms, never as "no" or "ok".
    struct Row {
        const char* name;
        bool isOK;
        const char* press; // a button, or "back"
        const char* ran;
    };
    const Row rows[] = {
        {"OK", true, "m_btnOK", "ok"},
        {"OK form, back key", true, "back", "close"},
        {"Yes", false, "m_btnYes", "yes"},
        {"No", false, "m_btnNo", "no"},
        {"Yes/No form, back key", false, "back", "close"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> ran;
        // Starts as true, so a callback that never runs fails the check at the end as well.
        bool stillOpenWhenRun = true;
        // Builds a callback that notes its name and whether the notice was still open when it ran.
        // The name is captured by value because the parameter is gone once this lambda returns.
        auto record = [&](const char* what) {
            return [&, what] {
                ran.push_back(what);
                stillOpenWhenRun = Notice() != nullptr;
            };
        };
        UIPopupNotice* notice = UIManager::Instance().OpenPopup<UIPopupNotice>(0.9f, true, true);
        ASSERT_NE(notice, nullptr);
        notice->SetData(row.isOK, "title", "text", record("yes"), record("no"), record("ok"), record("close"));
        EXPECT_EQ(notice->m_btnOK->GetGameObject().IsActiveSelf(), row.isOK);
        EXPECT_EQ(notice->m_btnYes->GetGameObject().IsActiveSelf(), !row.isOK);
        EXPECT_EQ(notice->m_btnNo->GetGameObject().IsActiveSelf(), !row.isOK);
        EXPECT_EQ(notice->m_textOK->GetText(), TranslateManager::Instance().GetTranslateText("Normal09"));
        harness.Seconds(0.5);
        if (std::string(row.press) == "back")
            UIManager::Instance().AndroidBackKey();
        else
            ASSERT_TRUE(Tap(row.press));
        // A second press while it closes changes nothing.
        if (std::string(row.press) != "back")
            Tap(row.press);
        harness.Seconds(0.5);
        // Comparing the whole list shows that the expected callback ran once, despite the second
        // press, and that none of the other three ran.
        EXPECT_EQ(ran, std::vector<std::string>{row.ran});
        EXPECT_FALSE(stillOpenWhenRun);
        EXPECT_EQ(Notice(), nullptr);
    }
}

TEST_F(PausePopupTest, NoticeCallbackMayOpenTheNoticeAgain)
{
    StartGame(6, kBoard);
    int secondOK = 0;
    UIPopupNotice* notice = UIManager::Instance().OpenPopup<UIPopupNotice>(0.9f, true, true);
    // The callback runs after the first notice has closed, and opens the notice again with new
    // data. That data must survive the end of the first closing.
    notice->SetData(true, "first", "text", {}, {}, [&] {
        UIPopupNotice* again = UIManager::Instance().OpenPopup<UIPopupNotice>(0.9f, true, true);
        ASSERT_NE(again, nullptr);
        again->SetData(true, "second", "text", {}, {}, [&] { ++secondOK; });
    });
    harness.Seconds(0.5);
    ASSERT_TRUE(Tap("m_btnOK"));
    harness.Seconds(0.5);
    ASSERT_NE(Notice(), nullptr);
    EXPECT_EQ(Notice()->m_textTitle->GetText(), "second");
    ASSERT_TRUE(Tap("m_btnOK"));
    harness.Seconds(0.5);
    EXPECT_EQ(secondOK, 1);
    // Had the first callback stayed attached, this second OK would have opened the notice once
    // more.
    EXPECT_EQ(Notice(), nullptr);
}

} // namespace
} // namespace HudTest
