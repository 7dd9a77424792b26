#include "game/scene/SceneGame.h"

#include "services/sound/SoundManager.h"

void SceneGame::OnEnable()
{
    SceneBase::OnEnable();
    SoundManager::Instance().PlayBGM(SoundManager::SOUND_BGM_TYPE::bgm);
}
