#include "startup/Main.h"

#include "data/save/Save.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Pointer.h"
#include "features/gameservice/GameServiceManager.h"
#include "game/scene/GameManager.h"
#include "services/ads/AdManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "util/SceneSingleton.h"
#include "ui/UIManager.h"

Main& Main::Instance()
{
    return Game::FindOrCreateSingleton<Main>([] { return Engine::SceneObject::Create("Main")->AddComponent<Main>(); });
}

void Main::OnCreate() { GetGameObject().SetSurviveSceneChange(true); }

void Main::OnEnable()
{
    m_backKey = Engine::Input::BackKey().Add([] {
        // The service screens over the game take the key first, as they do on a phone.
        if (!AdManager::Instance().HandleBackKey() && !GameServiceManager::Instance().HandleBackKey())
            UIManager::Instance().AndroidBackKey();
    });
}

void Main::OnDisable()
{
    Engine::Input::BackKey().Remove(m_backKey);
    m_backKey = 0;
}

void Main::Update()
{
    const double age = Save::GetPendingSaveAge();
    if (age < kSaveGatherSeconds)
        return;
    // The scene is searched for the game only while the write may still wait for a pour.
    if (age < kSaveLatestSeconds)
        if (const GameManager* game = GameManager::Find(); game && game->HasRunningPour())
            return;
    SaveData();
}

void Main::OnApplicationPause(bool paused)
{
    // Going to the background writes everything; coming back keeps the records in memory and
    // may show an interstitial when the player was away long enough.
    if (paused) {
        SaveData();
        AdManager::Instance().SetPauseTime();
    } else {
        AdManager::Instance().ShowPauseInterstitial();
    }
}

void Main::OnApplicationQuit()
{
    SaveData();
    // The events handed to analytics so far reach their store before the program ends.
    AnalyticsManager::Instance().Flush();
    // So do the game service's scores and achievements.
    GameServiceManager::Instance().Flush();
}

void Main::SaveData()
{
    Save::m_eventBeforeSave.Invoke();
    Save::SaveData();
}
