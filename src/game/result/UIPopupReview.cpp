/*
 * Asks the player for a store review and opens the store page on OK. Open shows the popup only
 * where the platform has a review address, and OnClickOK looks the same address up again. Both
 * buttons end in Close; OK also turns off the pause interstitial for the trip to the store. Text
 * listeners last from enable to disable, while the button listeners have their own add and remove
 * calls.
 */
#include "game/result/UIPopupReview.h"

#include "data/controller/ControllerSetting.h"
#include "data/config/ConstData.h"
#include "engine/core/FieldBinder.h"
#include "engine/render/Button.h"
#include "engine/render/Text.h"
#include "engine/platform/Device.h"
#include "services/ads/AdManager.h"
#include "engine/core/Log.h"
#include "services/sound/SoundManager.h"
#include "ui/Labels.h"
#include "ui/UIManager.h"

void UIPopupReview::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_textTitle", m_textTitle);
    binder.Bind("m_textExplain", m_textExplain);
    binder.Bind("m_btnLater", m_btnLater);
    binder.Bind("m_textLater", m_textLater);
    binder.Bind("m_btnOK", m_btnOK);
    binder.Bind("m_textOK", m_textOK);
}

void UIPopupReview::Open()
{
    // Where the platform has no store page to review on, there is nothing to ask for.
    if (GetStoreURL().empty()) {
        Engine::Log::Info("Review prompt: no store page for " + ConstData::GetPlatformName());
        return;
    }
    UIManager::Instance().OpenPopup<UIPopupReview>(0.9f, true, true);
}

std::string UIPopupReview::GetStoreURL() { return ConstData::GetReviewURL(ConstData::GetPlatformName()); }

void UIPopupReview::OnEnable()
{
    PopupBaseAnimation::OnEnable();
    m_changeEvents.RemoveAll();
    m_changeEvents.Add(Controller::Setting::m_eventChangeLanguage, [this] { SetTranslate(); });
    // The event reports later changes of language, so the first texts have to be set here.
    SetTranslate();
}

void UIPopupReview::OnDisable()
{
    // Button listeners are dropped here too, in case the popup is disabled without
    // RemoveButtonEvent having run.
    m_buttons.RemoveAll();
    PopupBaseAnimation::OnDisable();
    m_changeEvents.RemoveAll();
}

void UIPopupReview::SetTranslate()
{
    Labels::SetKeys({{m_textTitle, "Normal70"}, {m_textExplain, "Normal71"}, {m_textLater, "Normal84"}, {m_textOK, "Normal09"}});
}

void UIPopupReview::AddButtonEvent()
{
    // Clearing first keeps a repeated call from opening the store twice on one tap.
    m_buttons.RemoveAll();
    m_buttons.AddClicks(this, {{m_btnLater, &UIPopupReview::OnClickLater}, {m_btnOK, &UIPopupReview::OnClickOK}});
}

void UIPopupReview::RemoveButtonEvent() { m_buttons.RemoveAll(); }

void UIPopupReview::OnClickLater()
{
    SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::button);
    Close();
}

void UIPopupReview::OnClickOK()
{
    SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::button);
    Engine::OpenURL::Open(GetStoreURL());
    // Coming back from the store is no reason for a pause interstitial.
    AdManager::Instance().m_donShowPauseAds = false;
    Close();
}

void UIPopupReview::AndroidBackKey()
{
    // Back counts as Later, but not while the popup is still opening.
    if (IsOpenComplete())
        OnClickLater();
}
