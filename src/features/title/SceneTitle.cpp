#include "features/title/SceneTitle.h"

#include "data/save/SaveHolderIngame.h"
#include "engine/core/FieldBinder.h"
#include "engine/render/Button.h"
#include "game/clear/ControllerLevel.h"
#include "game/level/DataLevel.h"
#include "game/scene/SceneGame.h"
#include "services/sound/SoundManager.h"
#include "ui/UIManager.h"

void SceneTitle::BindFields(Engine::FieldBinder& binder) { binder.Bind("m_btnPlay", m_btnPlay); }

void SceneTitle::OnEnable()
{
    SceneBase::OnEnable();
    SoundManager::Instance().PlayBGM(SoundManager::SOUND_BGM_TYPE::bgm);
    if (m_btnPlay)
        m_playHandle = m_btnPlay->OnClick().Add([this] { OnClickPlay(); });
}

void SceneTitle::OnDisable()
{
    if (m_btnPlay)
        m_btnPlay->OnClick().Remove(m_playHandle);
    m_playHandle = 0;
}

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
    SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::button);
    Controller::Level::SetLevel(GetPlayLevel());
    UIManager::Instance().SetScene<SceneGame>(true);
}
