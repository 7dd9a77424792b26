#pragma once
// The game's one entry to the game service. Every operation goes to `gameService`, the platform's
// implementation (on desktop the local game service). Before the service's own screens are shown
// (sign-in, leaderboard, achievements) the ads manager is told not to show its return-from-
// background advertisement, since leaving for those screens is not a pause of the player's.
#include <memory>

#include "features/gameservice/IGameService.h"

class GameServiceManager {
public:
    using SaveDataValid = ::SaveDataValid;

    static GameServiceManager& Instance();

    SaveDataValid GetSaveDataValid() const;
    void Init();
    Engine::EventHandle AddEventChangeLogin(IGameService::LoginListener listener);
    void RemoveEventChangeLogin(Engine::EventHandle handle);
    Engine::EventHandle AddEventChangeSaveFile(IGameService::SaveFileListener listener);
    void RemoveEventChangeSaveFile(Engine::EventHandle handle);
    bool IsLogin() const;
    // The service's own screen takes the back key first; true when one was up.
    bool HandleBackKey();
    // At quit: the requests still waiting (scores, achievements, a saved game) are sent first.
    void Flush();
    // A successful sign-in first reports the player's best (the highest cleared level) to the
    // leaderboard, so that a board shown right after holds it.
    void Login(std::function<void(bool)> actionLoginResult = {}, std::function<void()> onCompleteSaveFile = {});
    void Logout();
    void ReportAchievemnet(const std::string& id);
    void ShowAchievement();
    void ReportLeaderboard(int64_t score, const std::string& id);
    void ShowLeaderboard();
    void ShowLeaderboard(const std::string& id);
    void SaveData(std::vector<uint8_t> data, std::function<void(bool)> actionSaveResult);
    void LoadData(std::function<void(bool, std::vector<uint8_t>)> actionLoadResult);

    // The platform's implementation (none before Init: every call then does nothing, and
    // callbacks report failure).
    std::unique_ptr<IGameService> gameService;
};
