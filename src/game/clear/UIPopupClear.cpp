/*
 * Runs the banner as a chain of popup callbacks: the end of the opening animation starts a timed
 * task, the task closes the popup, and the end of the closing animation opens the result.
 */
#include "game/clear/UIPopupClear.h"

#include <string>

#include "data/translate/TranslateManager.h"
#include "engine/core/FieldBinder.h"
#include "engine/render/Text.h"
#include "data/runtime/DataLevel.h"
#include "game/result/UIPopupResult.h"
#include "services/sound/SoundManager.h"
#include "ui/Labels.h"
#include "ui/UIManager.h"

void UIPopupClear::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_textClear", m_textClear);
    binder.Bind("m_textLevel", m_textLevel);
}

void UIPopupClear::Open() { UIManager::Instance().OpenPopup<UIPopupClear>(0.0f, true, true); }

void UIPopupClear::OnEnable()
{
    PopupBaseAnimation::OnEnable();
    SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::exclamation);
    Labels::SetKey(m_textClear, "Normal24");
    Labels::Set(m_textLevel, TranslateManager::Instance().GetTranslateText("Normal23") + " " + std::to_string(Data::Level::currentLevel));
}

void UIPopupClear::OnCompleteOpenAniamtion()
{
    PopupBaseAnimation::OnCompleteOpenAniamtion();
    StartTask(CloseLater());
}

// The wait is counted from the end of the opening animation, so the banner is on screen for longer
// than kShowSeconds.
Engine::FrameTask UIPopupClear::CloseLater()
{
    co_await Engine::WaitSeconds(kShowSeconds);
    Close();
}

void UIPopupClear::OnCompleteCloseAniamtion()
{
    PopupBaseAnimation::OnCompleteCloseAniamtion();
    UIPopupResult::Open();
}
