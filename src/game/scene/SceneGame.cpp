#include "game/scene/SceneGame.h"

#include "game/hud/AidLock.h"
#include "services/sound/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/UILinks.h"

void SceneGame::OnEnable()
{
    SceneBase::OnEnable();
    SoundManager::Instance().PlayBGM(SoundManager::SOUND_BGM_TYPE::bgm);
}

void SceneGame::AndroidBackKey()
{
    // The back key is the pause button: inert, like it, once the level is over.
    if (!AidLock::IsGameOver())
        UILinks::Open(UILinks::openPopupPause);
}
