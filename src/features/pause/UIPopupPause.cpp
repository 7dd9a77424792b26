/*
 * Connects the pause menu's buttons to the settings, to other popups and to the way back to the
 * title. Enabling it subscribes to the setting events, stops game time and draws every label and
 * icon from the current state; disabling undoes the subscriptions and starts time again. The
 * sound, vibration, symbol and language handlers only ask Controller::Setting for the change, and
 * the matching Set method redraws when the event arrives. Full screen has no such event here, so
 * its handler sets the icon itself. Click listeners and event listeners are kept in two separate
 * lists, because they are added and removed at different moments.
 */
#include "features/pause/UIPopupPause.h"

#include "data/controller/ControllerSetting.h"
#include "data/runtime/Data.h"
#include "data/save/Save.h"
#include "data/translate/TranslateManager.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"
#include "features/gameservice/ProgressBackup.h"
#include "features/title/SceneTitle.h"
#include "game/level/ControllerIngame.h"
#include "services/sound/SoundManager.h"
#include "ui/Labels.h"
#include "ui/UILinks.h"
#include "ui/UIManager.h"
#include "ui/popup/UIPopupNotice.h"

void UIPopupPause::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_textTitle", m_textTitle);
    binder.Bind("m_btnShop", m_btnShop);
    binder.Bind("m_textShop", m_textShop);
    binder.Bind("m_btnSound", m_btnSound);
    binder.Bind("m_textSound", m_textSound);
    binder.Bind("m_imgSound", m_imgSound);
    binder.Bind("m_btnVibrator", m_btnVibrator);
    binder.Bind("m_textVibrator", m_textVibrator);
    binder.Bind("m_imgVibrator", m_imgVibrator);
    binder.Bind("m_btnSymbol", m_btnSymbol);
    binder.Bind("m_textSymbol", m_textSymbol);
    binder.Bind("m_imgSymbol", m_imgSymbol);
    binder.Bind("m_btnSkin", m_btnSkin);
    binder.Bind("m_textSkin", m_textSkin);
    binder.Bind("m_objSkinAlert", m_objSkinAlert);
    binder.Bind("m_btnLangauge", m_btnLangauge);
    binder.Bind("m_textLangauge", m_textLangauge);
    binder.Bind("m_btnLevel", m_btnLevel);
    binder.Bind("m_textLevel", m_textLevel);
    binder.Bind("m_btnHome", m_btnHome);
    binder.Bind("m_textHome", m_textHome);
    binder.Bind("m_btnBackup", m_btnBackup);
    binder.Bind("m_textBackup", m_textBackup);
    binder.Bind("m_btnRestore", m_btnRestore);
    binder.Bind("m_textRestore", m_textRestore);
    binder.Bind("m_btnFullscreen", m_btnFullscreen);
    binder.Bind("m_textFullscreen", m_textFullscreen);
    binder.Bind("m_imgFullscreen", m_imgFullscreen);
    binder.Bind("m_btnContinue", m_btnContinue);
    binder.Bind("m_textContinue", m_textContinue);
}

void UIPopupPause::OnEnable()
{
    PopupBaseAnimation::OnEnable();
    // Cleared before adding, so that a repeated enable cannot leave two listeners for one event.
    // The lambdas hold a raw this, which is why OnDisable has to empty the list as well.
    m_changeEvents.RemoveAll();
    m_changeEvents.Add(Controller::Setting::m_eventChangeLanguage, [this] { SetText(); });
    m_changeEvents.Add(Controller::Setting::m_eventChangeSound, [this] { SetSoundIcon(); });
    m_changeEvents.Add(Controller::Setting::m_eventChangeVibrator, [this] { SetVibratorIcon(); });
    m_changeEvents.Add(Controller::Setting::m_eventChangeSymbol, [this] { SetSymbolIcon(); });
    m_changeEvents.Add(UILinks::m_eventChangeSkinAlert, [this] { SetSkinAlert(); });
    Engine::Time::SetTimeScale(0.0f);
    // The listeners hear nothing while the menu is disabled, so everything is read afresh here; a
    // setting or alert changed in the meantime would otherwise show its old state.
    SetText();
    SetSoundIcon();
    SetVibratorIcon();
    SetSymbolIcon();
    SetFullscreenSwitch();
    SetSkinAlert();
}

void UIPopupPause::OnDisable()
{
    m_buttons.RemoveAll();
    PopupBaseAnimation::OnDisable();
    m_changeEvents.RemoveAll();
    // Time goes back to exactly 1, not to the scale that was in force before the menu was enabled.
    // A slowed or quickened game would therefore lose its own scale after a pause.
    Engine::Time::SetTimeScale(1.0f);
}

// Runs on enable and again on each language change. The texts are set before the row is fitted,
// since the common size has to suit the words of the language now shown. A new label in one of the
// shared rows belongs in the FitRow list too, or it will keep a size of its own.
void UIPopupPause::SetText()
{
    Labels::SetKeys({
        {m_textTitle, "Normal02"},  {m_textShop, "Normal39"},     {m_textSound, "Normal04"}, {m_textVibrator, "Normal267"},
        {m_textSkin, "Normal268"},  {m_textHome, "Normal06"},  {m_textLevel, "Normal23"},
        {m_textContinue, "Normal07"}, {m_textBackup, "Backup_Backup"}, {m_textRestore, "Backup_Restore"},
    });
    Labels::SetKeys({{m_textSymbol, "Setting_Symbols"}, {m_textFullscreen, "Setting_Fullscreen"}});
    // The setting buttons' labels share rows: one size for all of them.
    Labels::FitRow({m_textSound, m_textVibrator, m_textShop, m_textSkin, m_textBackup, m_textRestore}, 30,
                   Labels::kMinReadableSize);
    // The language button names the language shown, in its own words, so that a player who
    // cannot read this script still finds the way back to one they can.
    Labels::Set(m_textLangauge, TranslateManager::GetLanguageOwnName(TranslateManager::Instance().GetCurrent()));
    if (m_btnContinue)
        Labels::PointForLanguage(&m_btnContinue->GetGameObject());
}

namespace {

// Picks the first sprite for true and the second for false; an image that was not bound is
// skipped, so a layout may leave the icon out.
void SetToggleIcon(Engine::Image* image, bool isOn, const std::string& spriteOn, const std::string& spriteOff)
{
    if (image)
        image->SetSprite(isOn ? spriteOn : spriteOff);
}

} // namespace

void UIPopupPause::SetSoundIcon()
{
    SetToggleIcon(m_imgSound, Save::Setting::saveSetting.EnableSound, m_spriteEnableSound, m_spriteDisableSound);
}

void UIPopupPause::SetVibratorIcon()
{
    SetToggleIcon(m_imgVibrator, Save::Setting::saveSetting.EnableVibrator, m_spriteEnableVibrator, m_spriteDisableVibrator);
}

void UIPopupPause::SetSymbolIcon()
{
    SetToggleIcon(m_imgSymbol, Save::Setting::saveSettingSymbol.EnableSymbol, m_spriteEnableSymbol, m_spriteDisableSymbol);
}

// Shows or hides the full-screen button and lays out the Symbols toggle to match. Without a bound
// full-screen button the layout is left untouched.
void UIPopupPause::SetFullscreenSwitch()
{
    if (!m_btnFullscreen)
        return;
    const bool available = Engine::Fullscreen::Available();
    m_btnFullscreen->GetGameObject().SetActive(available);
    if (m_btnSymbol) {
        // The two share the row when both are there; the Symbols toggle has it alone otherwise.
        auto* row = m_btnSymbol->GetGameObject().GetComponent<Engine::RectTransform>();
        auto* next = m_btnFullscreen->GetGameObject().GetComponent<Engine::RectTransform>();
        if (row && next) {
            const float gap = 16.0f;
            // Measured from the full-screen button, whose size is not changed here, so repeated
            // calls give the same result. With a button 200 wide, the whole row is 2 * 200 + 16 =
            // 416: the Symbols toggle is 200 wide at x = -108 when both show, and 416 wide at x =
            // 0 when it is alone. Its height and y are kept.
            const float whole = 2.0f * next->GetSizeDelta().x + gap;
            const float y = row->GetAnchoredPosition().y;
            row->SetSizeDelta({available ? next->GetSizeDelta().x : whole, row->GetSizeDelta().y});
            row->SetAnchoredPosition({available ? -(next->GetSizeDelta().x + gap) / 2.0f : 0.0f, y});
        }
    }
    // The icon shows what a tap will do, not the present state: the "enter" sprite while full
    // screen is off, the "leave" sprite while it is on. Hence the negation.
    if (available)
        SetToggleIcon(m_imgFullscreen, !Engine::Fullscreen::IsOn(), m_spriteEnterFullscreen, m_spriteLeaveFullscreen);
}

void UIPopupPause::SetSkinAlert()
{
    // One marker stands for both kinds of skin: a new cap or a new bottle is enough to show it,
    // and it goes only when neither flag is set.
    if (m_objSkinAlert)
        m_objSkinAlert->SetActive(Data::Skin::m_isNewCapAlert || Data::Skin::m_isNewBottleAlert);
}

void UIPopupPause::AddButtonEvent()
{
    // Emptied first, so that calling this twice does not make one tap run its handler twice.
    m_buttons.RemoveAll();
    m_buttons.AddClicks(this, {
        {m_btnShop, &UIPopupPause::OnClickShop},         {m_btnSound, &UIPopupPause::OnClickSound},
        {m_btnVibrator, &UIPopupPause::OnClickVibrator}, {m_btnSkin, &UIPopupPause::OnClickSkin},
        {m_btnLangauge, &UIPopupPause::OnClickLanguage}, {m_btnLevel, &UIPopupPause::OnClickLevel},
        {m_btnHome, &UIPopupPause::OnClickHome},         {m_btnContinue, &UIPopupPause::OnClickContinue},
        {m_btnBackup, &UIPopupPause::OnClickBackup},     {m_btnRestore, &UIPopupPause::OnClickRestore},
    });
    m_buttons.AddClicks(this, {{m_btnSymbol, &UIPopupPause::OnClickSymbol}, {m_btnFullscreen, &UIPopupPause::OnClickFullscreen}});
}

void UIPopupPause::RemoveButtonEvent() { m_buttons.RemoveAll(); }

namespace {

void PlayButton() { SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::button); }

} // namespace

void UIPopupPause::OnClickShop()
{
    PlayButton();
    UILinks::Open(UILinks::openPopupShop);
}

void UIPopupPause::OnClickSound()
{
    // Toggled first, so the click is heard only when sound has just been switched on.
    Controller::Setting::ChangeSound();
    PlayButton();
}

void UIPopupPause::OnClickVibrator()
{
    PlayButton();
    Controller::Setting::ChangeVibrator();
}

void UIPopupPause::OnClickSymbol()
{
    PlayButton();
    Controller::Setting::ChangeSymbol();
}

void UIPopupPause::OnClickFullscreen()
{
    PlayButton();
    // The browser switches a moment later: the icon shows the state asked for.
    const bool on = !Engine::Fullscreen::IsOn();
    Engine::Fullscreen::Set(on);
    // Uses the requested value, because IsOn may still give the old one at this point.
    // SetFullscreenSwitch reads the real state again the next time the menu is enabled.
    SetToggleIcon(m_imgFullscreen, !on, m_spriteEnterFullscreen, m_spriteLeaveFullscreen);
}

void UIPopupPause::OnClickSkin()
{
    PlayButton();
    UILinks::Open(UILinks::openPopupSkin);
}

void UIPopupPause::OnClickLanguage()
{
    PlayButton();
    Controller::Setting::ChangeLanguage();
}

void UIPopupPause::OnClickLevel()
{
    PlayButton();
    UILinks::Open(UILinks::openPopupLevelList);
}

void UIPopupPause::OnClickHome()
{
    PlayButton();
    UIPopupNotice* notice = UIManager::Instance().OpenPopup<UIPopupNotice>(0.9f, true, true);
    // Without the notice there is nobody to confirm, so the game simply stays paused. Leaving
    // happens only through the callback handed to SetData below.
    if (!notice)
        return;
    const TranslateManager& translate = TranslateManager::Instance();
    notice->SetData(false, translate.GetTranslateText("Normal99"), translate.GetTranslateText("Normal162"), LeaveForTitle);
}

// Given to the notice as a plain function with no popup attached. It uses no member of the menu,
// which matters because CloseAllPopup may close the menu itself before the remaining steps run.
void UIPopupPause::LeaveForTitle()
{
    UIManager& manager = UIManager::Instance();
    // A second call during a scene change does nothing, so the game's data is not deleted twice
    // and no second title scene is requested.
    if (manager.IsSceneChanging())
        return;
    manager.CloseAllPopup();
    Controller::Ingame::DeleteData(false);
    manager.SetScene<SceneTitle>(true);
}

void UIPopupPause::OnClickBackup()
{
    PlayButton();
    ProgressBackup::Backup();
}

void UIPopupPause::OnClickRestore()
{
    PlayButton();
    ProgressBackup::Restore();
}

void UIPopupPause::OnClickContinue()
{
    PlayButton();
    Close();
}

// The back key is ignored until the opening animation has finished, so a quick double press cannot
// close the menu while it is still coming in.
void UIPopupPause::AndroidBackKey()
{
    if (IsOpenComplete())
        Close();
}
