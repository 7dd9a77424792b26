/*
 * Reads live state at each call; a scene change counts as over even when no GameManager is found.
 */
#include "game/hud/AidLock.h"

#include "game/scene/GameManager.h"
#include "ui/UIManager.h"

namespace AidLock {

bool IsGameOver()
{
    if (UIManager* ui = UIManager::TryInstance(); ui && ui->IsSceneChanging())
        return true;
    const GameManager* game = GameManager::Find();
    return game && game->IsLevelOver();
}

} // namespace AidLock
