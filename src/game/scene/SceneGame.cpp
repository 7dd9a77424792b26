/*
 * Requests the background music on each enable, once the base class has run, and opens the pause
 * popup on the back key.
 */
#include "game/scene/SceneGame.h"

#include "services/sound/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/popup/UIPopupPause.h"

void SceneGame::OnEnable()
{
    SceneBase::OnEnable();
    SoundManager::Instance().PlayBGM(SoundManager::SOUND_BGM_TYPE::bgm);
}

void SceneGame::AndroidBackKey() { UIManager::Instance().OpenPopup<UIPopupPause>(0.9f, true, true); }
