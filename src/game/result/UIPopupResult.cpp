/*
 * Runs the result screen from its opening to the change of scene. OnEnable puts the widgets back
 * to their hidden start state, and the end of the opening animation starts ShowSequence, a task
 * that reveals them at fixed times from one common start. A button stores a close type and closes
 * the popup; the end of the closing animation reads that type and picks the next scene. The scene
 * change is handed a condition and a set of steps that share one flag, so it can wait for the save
 * and the interstitial. The figures come from Data::Level, which must still describe the level
 * just played.
 */
#include "game/result/UIPopupResult.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/controller/ControllerSetting.h"
#include "data/controller/ControllerUser.h"
#include "data/save/Save.h"
#include "data/translate/TranslateManager.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Button.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"
#include "ui/gem/GemCounter.h"
#include "ui/gem/UIGem.h"
#include "game/result/UIPopupReview.h"
#include "data/controller/ControllerLevel.h"
#include "data/controller/ControllerIQ.h"
#include "game/iq/IQCharacterIcon.h"
#include "data/runtime/DataLevel.h"
#include "game/result/ResultRules.h"
#include "game/result/UIResultLevelBonus.h"
#include "game/scene/SceneGame.h"
#include "services/ads/AdManager.h"
#include "services/sound/SoundManager.h"
#include "ui/Labels.h"
#include "ui/UILinks.h"
#include "ui/UIManager.h"
#include "util/Tween.h"

namespace {

using SOUND = SoundManager::SOUND_EFFECT_TYPE;
constexpr auto kEase = Util::EasingCurve::EASING_TYPE::easeOutCubic;
// The level whose first clear asks for a store review.
constexpr int kReviewLevel = 11;

void PlaySound(SOUND type) { SoundManager::Instance().PlayEffectSound(type); }

// The best IQ stored for the level just played.
int GetBestIQ()
{
    // A level that is not found counts as IQ 0, so the character lookup still gets a number.
    const LevelData* level = Data::Level::GetLevelData(Data::Level::currentLevel);
    return level ? level->saveData->i : 0;
}

// Announces the next skin the clear unlocked; its close announces the one after.
void ShowNewSkins()
{
    UILinks::ShowNextNewSkin([] { ShowNewSkins(); });
}

// Under the black cover: an interstitial when one is loaded and a rule says it is due, then
// onFinished (at once when none is shown).
void RunInterstitialStep(std::function<void()> onFinished)
{
    // Both paths have to end in onFinished, since the scene change waits for the flag it sets.
    // When an ad is shown, the callback is handed to the ad call and runs from there.
    AdManager& ads = AdManager::Instance();
    const bool loaded = ads.GetInsterstitialState(INTERSTITIAL_TYPE::NORMAL) == INTERSTITIAL_STATE::LOAD_SUCCESS;
    if (!ResultRules::IsShowInterstitial(loaded, Controller::Level::IsEnableLevelInterAds, Controller::User::IsEnableInterstitialTime)) {
        onFinished();
        return;
    }
    // Records the time of this ad for the user's interstitial timing before the ad is requested.
    Controller::User::SetShowInterstitialAdsTime();
    ads.ShowInterstitial(INTERSTITIAL_TYPE::NORMAL, {}, std::move(onFinished));
}

// What happens under the black cover on the way out: the save written and the interstitial
// step done; `finished` turns true once both are over.
std::function<void()> LeaveSteps(std::shared_ptr<bool> finished)
{
    // The flag is shared because these steps run after the function that made it has returned; the
    // lambdas keep it alive. The save comes before the ad, so progress is written even if the game
    // is left during the ad.
    return [finished] {
        Save::SaveData();
        RunInterstitialStep([finished] { *finished = true; });
    };
}

// Changes to the game scene (next level or retry) once the cover is black and the steps are done.
void LeaveToGame()
{
    auto finished = std::make_shared<bool>(false);
    // The first lambda is polled as the condition to go on, the second argument does the work that
    // makes it true. Both must hold the same flag, or the condition would never be met.
    UIManager::Instance().SetScene<SceneGame>([finished] { return *finished; }, LeaveSteps(finished));
}

// The same towards the title, through the title's own slot.
void LeaveToTitle()
{
    if (!UILinks::setSceneTitle) {
        Engine::Log::Error("UIPopupResult: no title scene is linked; Home stays on the result");
        return;
    }
    auto finished = std::make_shared<bool>(false);
    UILinks::setSceneTitle([finished] { return *finished; }, LeaveSteps(finished));
}

} // namespace

void UIPopupResult::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_transRootUIGem", m_transRootUIGem);
    binder.Bind("m_btnHome", m_btnHome);
    binder.Bind("m_btnRetry", m_btnRetry);
    binder.Bind("m_btnNext", m_btnNext);
    binder.Bind("m_textLevel", m_textLevel);
    binder.Bind("m_canvasGroupIQ", m_canvasGroupIQ);
    binder.Bind("m_rectIQ", m_rectIQ);
    binder.Bind("m_textIQ", m_textIQ);
    binder.Bind("m_canvasGroupTime", m_canvasGroupTime);
    binder.Bind("m_textTime", m_textTime);
    binder.Bind("m_canvasGroupIQCharacter", m_canvasGroupIQCharacter);
    binder.BindList("m_arrayObjCharacterParticle", m_arrayObjCharacterParticle);
    binder.Bind("m_imgCharacterIcon", m_imgCharacterIcon);
    binder.Bind("m_textCharacterName", m_textCharacterName);
    binder.Bind("m_canvasGroupClearReward", m_canvasGroupClearReward);
    binder.Bind("m_levelBonus", m_levelBonus);
    binder.Bind("m_canvasGroupButtons", m_canvasGroupButtons);
    binder.Bind("m_textRetry", m_textRetry);
    binder.Bind("m_textNext", m_textNext);
}

void UIPopupResult::Open() { UIManager::Instance().OpenPopup<UIPopupResult>(0.9f, true, true); }

void UIPopupResult::OnEnable()
{
    // The hidden start state is set here, before the opening animation ends and ShowSequence
    // begins. The gem counter and Home come back in OnCompleteOpenAniamtion, the rest in the
    // sequence.
    PopupBaseAnimation::OnEnable();
    m_changeEvents.RemoveAll();
    m_changeEvents.Add(Controller::Setting::m_eventChangeLanguage, [this] { SetTranslate(); });
    PlaySound(SOUND::result_ui_open);
    Controller::Setting::Vibrate(100);

    m_uiGem = GemCounter::Place(m_uiGem, m_transRootUIGem, true);
    if (m_uiGem)
        m_uiGem->GetGameObject().SetActive(false);
    if (m_btnHome)
        m_btnHome->GetGameObject().SetActive(false);
    if (m_levelBonus)
        m_levelBonus->SetStartValue(Data::Level::isFirstClearMap);
    SetCharacter();
    // -1 means nothing counted yet. It makes the first IQ step, even 0, differ from the shown
    // value, and makes SetTime show the bare label. Both must be reset before SetTranslate below,
    // which would otherwise show the time of the previous result.
    m_shownIQ = -1;
    m_shownTime = -1;
    m_isSequenceDone = false;
    StartTask(SetIQPosition());

    for (Engine::CanvasGroup* group : {m_canvasGroupIQ, m_canvasGroupTime, m_canvasGroupIQCharacter, m_canvasGroupClearReward, m_canvasGroupButtons})
        SetGroupAlpha(group, 0.0f);
    // Alpha hides the buttons but is a separate setting from taking taps, so both are switched
    // off; the sequence turns them on again near its end.
    if (m_canvasGroupButtons)
        m_canvasGroupButtons->SetInteractable(false);
    if (m_btnNext)
        m_btnNext->GetGameObject().SetActive(false);
    for (Engine::SceneObject* particle : m_arrayObjCharacterParticle)
        particle->SetActive(false);
    // A sequence left half-way last time leaves nothing of its reveal behind.
    if (m_imgCharacterIcon)
        m_imgCharacterIcon->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    SetTranslate();
}

void UIPopupResult::OnDisable()
{
    m_buttons.RemoveAll();
    m_changeEvents.RemoveAll();
    PopupBaseAnimation::OnDisable();
}

void UIPopupResult::SetGroupAlpha(Engine::CanvasGroup* group, float alpha)
{
    if (group)
        group->SetAlpha(alpha);
}

// Runs on opening and on each language change. The character name is set again because its text
// depends on the language, and its icon is then placed anew because the width of the name may have
// changed.
void UIPopupResult::SetTranslate()
{
    TranslateManager& translate = TranslateManager::Instance();
    Labels::Set(m_textLevel, translate.GetTranslateText("Normal23") + " " + std::to_string(Data::Level::currentLevel));
    Labels::SetKeys({{m_textRetry, "Lobby_Retry"}, {m_textNext, "Lobby_Next"}});
    Labels::FitWidth(m_textRetry, 34, 20);
    Labels::FitWidth(m_textNext, 46, 26);
    if (m_btnNext)
        Labels::PointForLanguage(&m_btnNext->GetGameObject());
    // The time keeps the value counted so far across a change of language.
    SetTime(m_shownTime);
    SetCharacter();
    if (m_textTime)
        translate.ChangeFont(*m_textTime);
    StartTask(SetNamePosition());
}

// A negative time gives the label alone; 75 gives the label, two spaces and 01:15.
void UIPopupResult::SetTime(int seconds)
{
    if (!m_textTime)
        return;
    const std::string label = TranslateManager::Instance().GetTranslateText("Normal273");
    m_textTime->SetText(seconds < 0 ? label : label + "  " + ResultRules::FormatTime(seconds));
}

// Uses the best IQ stored for the level, while the counter shows the IQ of this game. A replay
// scoring 90 on a level with a best of 120 counts to 90 but shows the character for 120.
void UIPopupResult::SetCharacter()
{
    const IQCharacterData character = Controller::IQ::GetIQCharacterData(GetBestIQ());
    IQCharacterIcon::Set(m_imgCharacterIcon, character.characterIndex);
    Labels::SetKey(m_textCharacterName, character.name);
}

// Sets the final IQ while its group is still transparent, so that the icon is placed for the full
// width of the number. The sequence then counts up from 0 without moving the icon. The frame
// between lets the new text take effect before it is measured.
Engine::FrameTask UIPopupResult::SetIQPosition()
{
    if (m_textIQ)
        m_textIQ->SetText(std::to_string(Data::Level::currentIQ.iq));
    co_await Engine::NextFrame();
    Labels::PlaceIconBeside(m_rectIQ, m_textIQ, 10.0f);
}

Engine::FrameTask UIPopupResult::SetNamePosition()
{
    co_await Engine::NextFrame();
    Labels::PlaceIconBeside(m_imgCharacterIcon ? m_imgCharacterIcon->GetGameObject().GetComponent<Engine::RectTransform>() : nullptr,
                          m_textCharacterName, 5.0f);
}

void UIPopupResult::OnCompleteOpenAniamtion()
{
    PopupBaseAnimation::OnCompleteOpenAniamtion();
    if (m_uiGem)
        m_uiGem->GetGameObject().SetActive(true);
    if (m_btnHome)
        m_btnHome->GetGameObject().SetActive(true);
    StartTask(ShowSequence());
}

Engine::FrameTask UIPopupResult::WaitSequenceTime(double start, float time)
{
    const double remaining = static_cast<double>(time) - (Engine::Time::GetTimePrecise() - start);
    if (remaining > 0.0)
        co_await Engine::WaitSeconds(static_cast<float>(remaining));
}

// Tweens launched with StartTask run beside the sequence, while those awaited hold it back. The
// icon's move, started at 1.7 s, thus overlaps the reward group's fade, started at 2.0 s.
Engine::FrameTask UIPopupResult::ShowSequence()
{
    const double start = Engine::Time::GetTimePrecise();
    const int iq = Data::Level::currentIQ.iq;
    StartTask(Util::Tween::TweenFloat(0.0f, 1.0f, kTweenSeconds, false, kEase, {}, [this, iq](float value) {
        SetGroupAlpha(m_canvasGroupIQ, ResultRules::FastFade(value));
        // For an IQ of 120, a value of 0.25 shows 30 at half alpha and 0.5 shows 60 at full alpha.
        // The cap at 1 keeps the count from passing the real IQ.
        const int shown = static_cast<int>(std::min(1.0f, value) * static_cast<float>(iq));
        // Frames that land on the same whole number are skipped, so the counting sound plays once
        // per new number and not once per frame.
        if (shown == m_shownIQ)
            return;
        m_shownIQ = shown;
        if (m_textIQ)
            m_textIQ->SetText(std::to_string(shown));
        PlaySound(SOUND::count_IQ);
    }));

    co_await WaitSequenceTime(start, kTimeStart);
    const int time = Data::Level::currentTime;
    StartTask(Util::Tween::TweenFloat(0.0f, 1.0f, kTweenSeconds, false, kEase, {}, [this, time](float value) {
        SetGroupAlpha(m_canvasGroupTime, ResultRules::FastFade(value));
        m_shownTime = static_cast<int>(std::min(1.0f, value) * static_cast<float>(time));
        SetTime(m_shownTime);
    }));

    co_await WaitSequenceTime(start, kCharacterStart);
    Engine::Transform* icon = m_imgCharacterIcon ? &m_imgCharacterIcon->GetTransform() : nullptr;
    if (icon) {
        // The resting place must be read before the icon is moved to the centre, because the tween
        // at kIconStart brings it back there. The shake lasts 0.3 s from 0.9 s, so it is normally
        // over before that tween begins at 1.7 s.
        m_iconPosition = icon->GetLocalPosition();
        icon->SetLocalPosition({0.0f, 0.0f, 0.0f});
        icon->SetLocalScale({kRevealScale, kRevealScale, 1.0f});
        StartTask(Shake());
    }
    // Character indices 0 and 1 get the human sound and the particles; from 2 on it is the animal
    // sound alone.
    if (Controller::IQ::GetIQCharacterData(GetBestIQ()).characterIndex < 2) {
        PlaySound(SOUND::result_up_human);
        StartTask(ShowParticles());
    } else {
        PlaySound(SOUND::result_under_animal);
    }
    co_await Util::Tween::TweenFloat(0.0f, 1.0f, kTweenSeconds, false, kEase, {},
                                     [this](float value) { SetGroupAlpha(m_canvasGroupIQCharacter, ResultRules::FastFade(value)); });

    co_await WaitSequenceTime(start, kIconStart);
    if (icon)
        StartTask(Util::Tween::TweenFloat(0.0f, 1.0f, kTweenSeconds, false, kEase, {}, [this, icon](float value) {
            // Position and scale share one factor that reaches 1 halfway through the tween value.
            // At 0.25 the factor is 0.5: the icon is half way to its place and its scale is 4 - 3
            // x 0.5 = 2.5. At 1 it rests in place at scale 1.
            const float u = ResultRules::FastFade(value);
            icon->SetLocalPosition(m_iconPosition * u);
            const float scale = kRevealScale - (kRevealScale - 1.0f) * u;
            icon->SetLocalScale({scale, scale, 1.0f});
        }));

    co_await WaitSequenceTime(start, kLevelBonusStart);
    StartTask(Util::Tween::TweenFloat(0.0f, 1.0f, kTweenSeconds, false, kEase, {},
                                      [this](float value) { SetGroupAlpha(m_canvasGroupClearReward, ResultRules::FastFade(value)); }));
    // On a first clear the sequence waits here until the gauge effect has finished, so Next
    // appears after it however long it takes. On a replay it goes straight on.
    if (Data::Level::isFirstClearMap && m_levelBonus)
        co_await m_levelBonus->ShowLevelClearEffect();
    co_await Engine::WaitSeconds(kAfterLevelBonus);

    PlaySound(SOUND::result_nextBtn_appearance);
    if (m_btnNext)
        m_btnNext->GetGameObject().SetActive(true);
    // Taps are accepted from the start of the one-second fade, so a player need not wait for full
    // alpha. IsSequenceDone turns true only after the fade.
    if (m_canvasGroupButtons)
        m_canvasGroupButtons->SetInteractable(true);
    co_await Util::Tween::TweenFloat(0.0f, 1.0f, kButtonsFade, false, kEase, {},
                                     [this](float value) { SetGroupAlpha(m_canvasGroupButtons, std::min(1.0f, value)); });
    m_isSequenceDone = true;

    co_await Engine::WaitSeconds(kFollowUpWait);
    ShowFollowUpPopups();
}

// Needs an existing icon; ShowSequence starts it only when there is one.
Engine::FrameTask UIPopupResult::Shake()
{
    Engine::Transform& icon = m_imgCharacterIcon->GetTransform();
    const double end = Engine::Time::GetTimePrecise() + kShakeSeconds;
    while (Engine::Time::GetTimePrecise() < end) {
        const float angle = Engine::Random::Range(0.0f, 6.2831853f);
        // The square root spreads the points evenly over the disc; a plain random radius would
        // crowd them at the centre. A draw of 0.25 gives half the radius, 5 of 10 units.
        const float radius = std::sqrt(Engine::Random::Value());
        icon.SetLocalPosition({std::cos(angle) * radius * kShakeRadius, std::sin(angle) * radius * kShakeRadius, 0.0f});
        co_await Engine::NextFrame();
    }
    // Ends at the centre, where the tween back to the resting place starts, so the icon does not
    // jump.
    icon.SetLocalPosition({0.0f, 0.0f, 0.0f});
}

Engine::FrameTask UIPopupResult::ShowParticles()
{
    // The first particle shows at once and the others follow 0.3 s apart: three of them start at
    // 0, 0.3 and 0.6 s.
    for (std::size_t i = 0; i < m_arrayObjCharacterParticle.size(); ++i) {
        if (i > 0)
            co_await Engine::WaitSeconds(kParticleInterval);
        m_arrayObjCharacterParticle[i]->SetActive(true);
    }
}

void UIPopupResult::ShowFollowUpPopups()
{
    if (Data::Level::isFirstClearMap && Data::Level::currentLevel == kReviewLevel)
        UIPopupReview::Open();
    ShowNewSkins();
}

void UIPopupResult::AddButtonEvent()
{
    // Clearing first keeps a repeated call from wiring a button twice, which would run its handler
    // twice for one tap.
    m_buttons.RemoveAll();
    m_buttons.AddClicks(this, {{m_btnHome, &UIPopupResult::OnClickHome},
                               {m_btnNext, &UIPopupResult::OnClickNext},
                               {m_btnRetry, &UIPopupResult::OnClickRetry}});
}

void UIPopupResult::RemoveButtonEvent() { m_buttons.RemoveAll(); }

void UIPopupResult::CloseWith(CLOSE_TYPE type)
{
    PlaySound(SOUND::button);
    // Stored before Close, because OnCompleteCloseAniamtion reads it to choose where to go.
    m_closeType = type;
    Close();
}

void UIPopupResult::OnClickHome() { CloseWith(CLOSE_TYPE::LOBBY); }
void UIPopupResult::OnClickNext() { CloseWith(CLOSE_TYPE::NEXT); }
void UIPopupResult::OnClickRetry() { CloseWith(CLOSE_TYPE::RETRY); }

void UIPopupResult::AndroidBackKey()
{
    // Back acts as Home, but is ignored until the popup has finished opening.
    if (IsOpenComplete())
        OnClickHome();
}

void UIPopupResult::OnCompleteCloseAniamtion()
{
    PopupBaseAnimation::OnCompleteCloseAniamtion();
    // A scene change already under way wins; going on would set the level and ask for a second
    // change.
    if (UIManager::Instance().IsSceneChanging())
        return;
    switch (m_closeType) {
    case CLOSE_TYPE::RETRY:
        Controller::Level::SetLevel(Data::Level::currentLevel);
        LeaveToGame();
        break;
    case CLOSE_TYPE::NEXT:
        // The level is set before the change of scene is requested, so the save made under the
        // cover comes after it. Next after level 11 sets 12, while Retry sets the same level
        // again.
        Controller::Level::SetLevel(Data::Level::currentLevel + 1);
        LeaveToGame();
        break;
    case CLOSE_TYPE::LOBBY:
        LeaveToTitle();
        break;
    }
}
