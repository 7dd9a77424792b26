/*
 * Holds the route from the game to the platform's implementation, which Init obtains from the
 * factory in GameServicePlatform. Each operation checks gameService first, so calls made without
 * one end quietly or answer with a failure. Sign-in does more than forward: its result callback is
 * wrapped to report the best level before the caller hears of success. Listeners are handed to the
 * implementation, so they have to be added after Init.
 */
#include "features/gameservice/GameServiceManager.h"

#include "data/runtime/Data.h"
#include "data/runtime/DataLevel.h"
#include "engine/core/Log.h"
#include "features/gameservice/GameServicePlatform.h"
#include "services/ads/AdManager.h"

namespace {

void KeepPauseAdsAway() { AdManager::Instance().m_donShowPauseAds = false; }

void ReportBest(GameServiceManager& manager)
{
    // The level number itself is the score, so a last cleared level of 37 is reported as 37; with
    // no cleared level nothing is sent.
    if (const LevelData* best = Data::Level::GetLastClearLevelData())
        manager.ReportLeaderboard(best->level, Data::Achievement::GetLeaderboardID());
}

} // namespace

GameServiceManager& GameServiceManager::Instance()
{
    static GameServiceManager manager;
    return manager;
}

SaveDataValid GameServiceManager::GetSaveDataValid() const
{
    return gameService ? gameService->GetSaveDataValid() : SaveDataValid{};
}

void GameServiceManager::Init()
{
    if (!GameServicePlatform::createGameService) {
        Engine::Log::Error("GameServiceManager: no game service is linked; the player stays signed out");
        // Drops an implementation left from an earlier Init, so later calls take the signed-out
        // path.
        gameService.reset();
        return;
    }
    gameService = GameServicePlatform::createGameService();
    gameService->Init();
}

Engine::EventHandle GameServiceManager::AddEventChangeLogin(IGameService::LoginListener listener)
{
    // Without a service the listener is discarded, not kept for a later Init, and the caller gets
    // handle 0.
    return gameService ? gameService->AddEventChangeLogin(std::move(listener)) : 0;
}

void GameServiceManager::RemoveEventChangeLogin(Engine::EventHandle handle)
{
    if (gameService)
        gameService->RemoveEventChangeLogin(handle);
}

Engine::EventHandle GameServiceManager::AddEventChangeSaveFile(IGameService::SaveFileListener listener)
{
    return gameService ? gameService->AddEventChangeSaveFile(std::move(listener)) : 0;
}

void GameServiceManager::RemoveEventChangeSaveFile(Engine::EventHandle handle)
{
    if (gameService)
        gameService->RemoveEventChangeSaveFile(handle);
}

bool GameServiceManager::IsLogin() const { return gameService && gameService->IsLogin(); }

void GameServiceManager::Login(std::function<void(bool)> actionLoginResult, std::function<void()> onCompleteSaveFile)
{
    KeepPauseAdsAway();
    if (gameService) {
        gameService->Login(
            [this, actionLoginResult = std::move(actionLoginResult)](bool success) {
                if (success)
                    ReportBest(*this);
                if (actionLoginResult)
                    actionLoginResult(success);
            },
            std::move(onCompleteSaveFile));
        return;
    }
    // With no service both callbacks run before Login returns, the result first and then the
    // completion, the same order as after a failed sign-in on desktop.
    if (actionLoginResult)
        actionLoginResult(false);
    if (onCompleteSaveFile)
        onCompleteSaveFile();
}

void GameServiceManager::Logout()
{
    if (gameService)
        gameService->Logout();
}

void GameServiceManager::ReportAchievemnet(const std::string& id)
{
    if (gameService)
        gameService->ReportAchievemnet(id);
}

void GameServiceManager::ShowAchievement()
{
    KeepPauseAdsAway();
    if (gameService)
        gameService->ShowAchievement();
}

void GameServiceManager::ReportLeaderboard(int64_t score, const std::string& id)
{
    if (gameService)
        gameService->ReportLeaderboard(score, id);
}

void GameServiceManager::ShowLeaderboard()
{
    KeepPauseAdsAway();
    if (gameService)
        gameService->ShowLeaderboard();
}

void GameServiceManager::ShowLeaderboard(const std::string& id)
{
    KeepPauseAdsAway();
    if (gameService)
        gameService->ShowLeaderboard(id);
}

void GameServiceManager::SaveData(std::vector<uint8_t> data, std::function<void(bool)> actionSaveResult)
{
    // Only the branch that runs moves the callback, so it is still intact for the failure answer.
    if (gameService)
        gameService->SaveData(std::move(data), std::move(actionSaveResult));
    else if (actionSaveResult)
        actionSaveResult(false);
}

void GameServiceManager::LoadData(std::function<void(bool, std::vector<uint8_t>)> actionLoadResult)
{
    // Without a service the caller hears false with empty bytes before LoadData returns.
    if (gameService)
        gameService->LoadData(std::move(actionLoadResult));
    else if (actionLoadResult)
        actionLoadResult(false, {});
}

void GameServiceManager::Flush()
{
    if (gameService)
        gameService->Flush();
}

// False without a service leaves the key to the caller.
bool GameServiceManager::HandleBackKey() { return gameService && gameService->HandleBackKey(); }
