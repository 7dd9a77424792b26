/*
 * Shows the level bar and runs its advertisement-paid aids. Each aid checks its conditions at the
 * press, so that no advertisement is offered for nothing, and again when the reward arrives,
 * because the game may have ended or changed while the advertisement was shown. The rewards act
 * through the saved game record, Controller::Ingame and GameManager, and are tied to the bar's
 * life by m_alive. The markers, tint and labels follow change events, with one first call of each
 * handler when the bar is enabled.
 */
#include "game/hud/UIIngameTop.h"

#include <string>

#include "data/controller/ControllerLinks.h"
#include "data/controller/ControllerSetting.h"
#include "data/runtime/Data.h"
#include "data/save/Save.h"
#include "data/save/SaveHolderIngame.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "data/controller/ControllerLevel.h"
#include "game/hud/AidLock.h"
#include "game/hud/RewardAd.h"
#include "game/level/ControllerIngame.h"
#include "data/runtime/DataLevel.h"
#include "game/scene/GameManager.h"
#include "game/scene/SceneGame.h"
#include "services/sound/SoundManager.h"
#include "ui/Labels.h"
#include "ui/UILinks.h"
#include "ui/UIManager.h"

void UIIngameTop::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_textLevel", m_textLevel);
    binder.Bind("m_textLevelValue", m_textLevelValue);
    binder.Bind("m_btnPause", m_btnPause);
    binder.Bind("m_btnReset", m_btnReset);
    binder.Bind("m_btnSkip", m_btnSkip);
    binder.Bind("m_textSkip", m_textSkip);
    binder.Bind("m_btnAddBottle", m_btnAddBottle);
    binder.Bind("m_imgAddBottlePad", m_imgAddBottlePad);
    binder.Bind("m_imgAddBottleAdsIcon", m_imgAddBottleAdsIcon);
    binder.Bind("m_imgAddBottleIcon", m_imgAddBottleIcon);
    binder.Bind("m_btnDailyMission", m_btnDailyMission);
    binder.Bind("m_objAlertNewSkin", m_objAlertNewSkin);
    binder.Bind("m_objAlertDailyMisison", m_objAlertDailyMisison);
    // The pad is a picture of its own (it is tinted with the state), so presses tint it too.
    if (m_btnAddBottle && m_imgAddBottlePad)
        m_btnAddBottle->SetTargetGraphic(m_imgAddBottlePad);
}

// The flags are reset before the handlers run: OnChangeSkinAlert reads and sets m_isLockSkinAlert,
// so a reset after it would let the marker show again at the next change. Clearing the listeners
// first keeps a repeated enable from registering them twice.
void UIIngameTop::OnEnable()
{
    m_isLockSkinAlert = false;
    m_isSkipped = false;
    m_listeners.RemoveAll();
    m_listeners.Add(Controller::Setting::m_eventChangeLanguage, [this] { OnChangeLanguage(); });
    m_listeners.Add(Controller::Ingame::m_eventChangeAddBottle, [this] { OnChangeAddBottle(); });
    m_listeners.Add(UILinks::m_eventChangeSkinAlert, [this] { OnChangeSkinAlert(); });
    m_listeners.Add(UILinks::m_eventChangeDailyMission, [this] { OnChangeDailyMission(); });
    m_listeners.AddClicks(this, {
        {m_btnPause, &UIIngameTop::OnClickPause},         {m_btnReset, &UIIngameTop::OnClickReset},
        {m_btnSkip, &UIIngameTop::OnClickSkip},           {m_btnAddBottle, &UIIngameTop::OnClickAddBottle},
        {m_btnDailyMission, &UIIngameTop::OnClickDailyMission},
    });

    // The events report only later changes, so each display is filled once by hand here.
    // OnChangeSkinAlert spends its one showing in this call.
    SetLevel();
    OnChangeAddBottle();
    OnChangeSkinAlert();
    OnChangeDailyMission();
    OnChangeLanguage();
}

void UIIngameTop::OnDisable() { m_listeners.RemoveAll(); }

// Drops the bar's owning reference; rewards hold a weak one, so those still outstanding then do
// nothing. A mere disable leaves them valid.
void UIIngameTop::OnDestroy() { m_alive.reset(); }

// A skip is remembered by the bar itself, so the lock does not depend on what GameManager reports
// after one.
bool UIIngameTop::IsLocked() const { return m_isSkipped || AidLock::IsGameOver(); }

// Looked up afresh at each use, so a pointer kept from an earlier scene is not relied on; may
// return null.
GameManager* UIIngameTop::FindGameManager()
{
    m_gameManager = GameManager::Find();
    return m_gameManager;
}

void UIIngameTop::SetLevel()
{
    if (m_textLevelValue)
        m_textLevelValue->SetText(std::to_string(Data::Level::currentLevel));
}

// Change events -----------------------------------------------------------------------------

void UIIngameTop::OnChangeLanguage()
{
    // The texts are set before fitting, as the size that fits depends on the translated words.
    Labels::SetKeys({{m_textLevel, "Normal23"}, {m_textSkip, "Normal266"}});
    Labels::FitWidth(m_textLevel, kLevelLabelSize, kMinLabelSize);
    Labels::FitWidth(m_textSkip, kSkipLabelSize, kMinLabelSize);
}

// Halves the colour channels while the extra bottle is in use; the button still receives presses,
// and OnClickAddBottle turns them away.
void UIIngameTop::OnChangeAddBottle()
{
    const bool inUse = Save::Ingame::saveIngame.m_isAddBottle;
    const Engine::Color tint = inUse ? Engine::Color{0.5f, 0.5f, 0.5f, 1.0f} : Engine::Color::White();
    for (Engine::Image* image : {m_imgAddBottlePad, m_imgAddBottleAdsIcon, m_imgAddBottleIcon})
        if (image)
            image->SetColor(tint);
}

void UIIngameTop::OnChangeSkinAlert()
{
    // The marker seen when the scene opens goes at the first change and stays away until the bar
    // is enabled again.
    const bool show = !m_isLockSkinAlert && (Data::Skin::m_isNewCapAlert || Data::Skin::m_isNewBottleAlert);
    m_isLockSkinAlert = true;
    if (m_objAlertNewSkin)
        m_objAlertNewSkin->SetActive(show);
}

void UIIngameTop::OnChangeDailyMission()
{
    if (m_objAlertDailyMisison)
        m_objAlertDailyMisison->SetActive(Data::DailyMission::enableAlert);
}

// Buttons ------------------------------------------------------------------------------------

namespace {

void PlayButton() { SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::button); }

} // namespace

void UIIngameTop::OnClickPause()
{
    PlayButton();
    // Over the banner and the result the pause menu (home, level list) would leave them unseen.
    if (IsLocked())
        return;
    UILinks::Open(UILinks::openPopupPause);
}

void UIIngameTop::OnClickDailyMission()
{
    PlayButton();
    UILinks::Open(UILinks::openPopupDailyMission);
}

void UIIngameTop::OnClickReset()
{
    PlayButton();
    // An empty move list means there is nothing to take back, so no advertisement is offered.
    if (IsLocked() || Save::Ingame::saveIngame.m_listMoveData.empty())
        return;
    RewardAd::Show(m_alive, [this] {
        if (IsLocked())
            return;
        UIManager& manager = UIManager::Instance();
        Controller::Links::AddMissionCount(DAILY_MISSION_TYPE::USE_RESET, 1);
        UILinks::RewardAdsAnalytics("restart", Data::Level::currentLevel);
        manager.CloseAllPopup();
        // Passing true keeps an extra bottle already paid for: SetData adds one again when both
        // m_isReset and m_isAddBottle are set. The game must be closed before the scene is set, or
        // SetData could resume the old board.
        Controller::Ingame::DeleteData(true);
        manager.SetScene<SceneGame>(true);
    });
}

void UIIngameTop::OnClickSkip()
{
    PlayButton();
    if (IsLocked())
        return;
    RewardAd::Show(m_alive, [this] {
        // A level already cleared (by play, or by an earlier skip) is not cleared again.
        if (IsLocked())
            return;
        GameManager* game = FindGameManager();
        // Set before the clear, so that a later press or reward finds the bar locked.
        m_isSkipped = true;
        // The skipped board shows nothing lifted.
        if (game)
            game->ReleaseSelection();
        Controller::Links::AddMissionCount(DAILY_MISSION_TYPE::SHOW_REWARD_ADS, 1);
        UILinks::RewardAdsAnalytics("skip", Data::Level::currentLevel);
        SaveIngame& record = Save::Ingame::saveIngame;
        const int time = static_cast<int>(record.m_playTime);
        const int moves = static_cast<int>(record.m_listMoveData.size());
        // Passing false makes the next new game start without the extra bottle.
        Controller::Ingame::DeleteData(false);
        Controller::Level::ClearLevel(true, time, moves);
        // The clear is on disk before its result is shown.
        Save::SaveData();
        UILinks::Open(UILinks::openPopupClear);
    });
}

void UIIngameTop::OnClickAddBottle()
{
    PlayButton();
    if (IsLocked() || Save::Ingame::saveIngame.m_isAddBottle)
        return;
    RewardAd::Show(m_alive, [this] {
        // AddBottle is tested last because it acts: it runs only when the checks before it pass,
        // and a false return leaves missions and analytics uncounted.
        GameManager* game = FindGameManager();
        // Paid once: a bottle already added (or a game already over) takes no second one.
        if (IsLocked() || !game || Save::Ingame::saveIngame.m_isAddBottle || !game->AddBottle())
            return;
        Controller::Links::AddMissionCount(DAILY_MISSION_TYPE::USE_ADD_BOTTLE, 1);
        Controller::Links::AddMissionCount(DAILY_MISSION_TYPE::SHOW_REWARD_ADS, 1);
        UILinks::RewardAdsAnalytics("plusbottle", Data::Level::currentLevel);
    });
}
