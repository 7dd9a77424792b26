#include "game/scene/SceneGame.h"

#include "services/sound/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/UILinks.h"

void SceneGame::OnEnable()
{
    SceneBase::OnEnable();
    SoundManager::Instance().PlayBGM(SoundManager::SOUND_BGM_TYPE::bgm);
}

void SceneGame::AndroidBackKey() { UILinks::Open(UILinks::openPopupPause); }
