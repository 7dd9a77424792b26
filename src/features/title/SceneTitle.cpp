/*
 * Drives the lobby screen. Enabling starts the music, subscribes to the language, daily-free and
 * pass events, checks the date and then fills the whole view. SetTranslate is the one refresh path
 * for texts: it runs on entry and on every language change, and calls SetLevelIQ first. Icons
 * beside texts are placed by tasks one frame later, after the new strings are in. Most buttons go
 * out through UILinks, while Play picks a level and changes the scene itself.
 */
#include "features/title/SceneTitle.h"

#include <string>

#include "data/controller/ControllerSetting.h"
#include "data/controller/ControllerUser.h"
#include "data/save/SaveHolderIngame.h"
#include "data/translate/TranslateManager.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"
#include "ui/gem/GemCounter.h"
#include "ui/gem/UIGem.h"
#include "data/controller/ControllerLevel.h"
#include "data/controller/ControllerIQ.h"
#include "game/iq/IQCharacterIcon.h"
#include "data/runtime/DataLevel.h"
#include "game/scene/SceneGame.h"
#include "services/sound/SoundManager.h"
#include "ui/Labels.h"
#include "ui/UILinks.h"
#include "ui/UIManager.h"

namespace {

void PlayButton() { SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::button); }

} // namespace

void SceneTitle::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_transRootUIGem", m_transRootUIGem);
    binder.Bind("m_textLastOpenLevel", m_textLastOpenLevel);
    binder.Bind("m_rectIQ", m_rectIQ);
    binder.Bind("m_textIQ", m_textIQ);
    binder.Bind("m_imgQIcon", m_imgQIcon);
    binder.Bind("m_textIQName", m_textIQName);
    binder.Bind("m_btnRank", m_btnRank);
    binder.Bind("m_btnDailyFree", m_btnDailyFree);
    binder.Bind("m_objAlertDailyFree", m_objAlertDailyFree);
    binder.Bind("m_btnPass", m_btnPass);
    binder.Bind("m_objAlertPass", m_objAlertPass);
    binder.Bind("m_btnShop", m_btnShop);
    binder.Bind("m_btnPlay", m_btnPlay);
    binder.Bind("m_textPlay", m_textPlay);
    binder.Bind("m_textRank", m_textRank);
    binder.Bind("m_textDailyFree", m_textDailyFree);
    binder.Bind("m_textPass", m_textPass);
    binder.Bind("m_textShop", m_textShop);
}

void SceneTitle::OnEnable()
{
    SceneBase::OnEnable();
    SoundManager::Instance().PlayBGM(SoundManager::SOUND_BGM_TYPE::bgm);
    // Starts from an empty list, so enabling again does not subscribe twice and open a popup twice
    // per press.
    m_listeners.RemoveAll();
    m_listeners.Add(Controller::Setting::m_eventChangeLanguage, [this] { SetTranslate(); });
    m_listeners.Add(UILinks::m_eventChangeDailyFree, [this] { SetAlertDailyFree(); });
    m_listeners.Add(UILinks::m_eventChangePass, [this] { SetAlertPass(); });
    m_listeners.AddClicks(this, {
        {m_btnPlay, &SceneTitle::OnClickPlay},
        {m_btnShop, &SceneTitle::OnClickShop},
        {m_btnRank, &SceneTitle::OnClickRank},
        {m_btnDailyFree, &SceneTitle::OnClickDailyFree},
        {m_btnPass, &SceneTitle::OnClickReward},
    });
    // The date check comes before the markers are set, so they show the state of the current day.
    Controller::User::CheckNewDate();
    SetAlertDailyFree();
    SetAlertPass();
    SetTranslate();
    // The counter from an earlier visit is handed back in and the result kept for the next one.
    m_uiGem = GemCounter::Place(m_uiGem, m_transRootUIGem, true);
}

// The handlers capture this and the events live outside the scene, so they must be detached before
// it goes.
void SceneTitle::OnDisable() { m_listeners.RemoveAll(); }

void SceneTitle::SetAlertDailyFree()
{
    if (m_objAlertDailyFree)
        m_objAlertDailyFree->SetActive(UILinks::IsAlert(UILinks::isDailyFreeAlert));
}

void SceneTitle::SetAlertPass()
{
    if (m_objAlertPass)
        m_objAlertPass->SetActive(UILinks::IsAlert(UILinks::isPassAlert));
}

void SceneTitle::SetTranslate()
{
    // Rebuilds the level line and the character name, which are composed in code and therefore not
    // in the key list below.
    SetLevelIQ();
    TranslateManager& translate = TranslateManager::Instance();
    // These two texts get their strings directly, so their font is switched here for the current
    // language.
    for (Engine::Text* text : {m_textLastOpenLevel, m_textIQName})
        if (text)
            translate.ChangeFont(*text);
    Labels::SetKeys({{m_textPlay, "Lobby_Play"},
                     {m_textRank, "Lobby_Rank"},
                     {m_textDailyFree, "Normal73"},
                     {m_textPass, "Normal304"},
                     {m_textShop, "Normal39"}});
    // Fitted after the keys are set, because the widths depend on the translated words. The Play
    // label is not part of the row.
    Labels::FitRow({m_textRank, m_textDailyFree, m_textPass, m_textShop}, 26, Labels::kMinReadableSize);
    StartTask(SetNamePosition());
}

// Shows the last cleared level and its IQ. A player who has cleared nothing sees level 1 and IQ 0,
// with the character that belongs to 0.
void SceneTitle::SetLevelIQ()
{
    const LevelData* level = Data::Level::GetLastClearLevelData();
    const int number = level ? level->level : 1;
    const int iq = level ? level->saveData->i : 0;
    if (m_textLastOpenLevel)
        m_textLastOpenLevel->SetText(TranslateManager::Instance().GetTranslateText("Normal23") + " " + std::to_string(number));
    if (m_textIQ)
        m_textIQ->SetText(std::to_string(iq));
    // The icon and the name both come from this one lookup, so they cannot disagree.
    const IQCharacterData character = Controller::IQ::GetIQCharacterData(iq);
    IQCharacterIcon::Set(m_imgQIcon, character.characterIndex);
    if (m_textIQName)
        m_textIQName->SetText(TranslateManager::Instance().GetTranslateText(character.name));
    StartTask(SetIQPosition());
}

Engine::FrameTask SceneTitle::SetIQPosition()
{
    // The IQ text has just changed; the icon is placed against it a frame later.
    co_await Engine::NextFrame();
    Labels::PlaceIconBeside(m_rectIQ, m_textIQ, 10.0f);
}

Engine::FrameTask SceneTitle::SetNamePosition()
{
    co_await Engine::NextFrame();
    Labels::PlaceIconBeside(m_imgQIcon ? m_imgQIcon->GetGameObject().GetComponent<Engine::RectTransform>() : nullptr, m_textIQName, 5.0f);
}

// A game in progress wins over the last open level: with level 12 in progress and 30 open, Play
// resumes 12; with none in progress it starts 30. Without level data the answer is 1.
int SceneTitle::GetPlayLevel()
{
    const SaveIngame& ingame = Save::Ingame::saveIngame;
    if (ingame.m_isPlaying)
        return ingame.m_level;
    const LevelData* last = Data::Level::GetLastOpenLevelData();
    return last ? last->level : 1;
}

void SceneTitle::OnClickPlay()
{
    PlayButton();
    // The level is chosen before the scene change, so the game scene finds it already set.
    Controller::Level::SetLevel(GetPlayLevel());
    UIManager::Instance().SetScene<SceneGame>(true);
}

void SceneTitle::OnClickShop()
{
    PlayButton();
    UILinks::Open(UILinks::openPopupShop);
}

void SceneTitle::OnClickRank()
{
    PlayButton();
    UILinks::Open(UILinks::showLeaderboard);
}

void SceneTitle::OnClickDailyFree()
{
    PlayButton();
    UILinks::Open(UILinks::openPopupDailyFree);
}

void SceneTitle::OnClickReward()
{
    PlayButton();
    UILinks::Open(UILinks::openPopupPass);
}
