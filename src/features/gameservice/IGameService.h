#pragma once
// The platform's game service as the game uses it: sign-in, achievements, the leaderboard and the
// saved-game slot "saveFile". GameServiceManager forwards to the implementation that start-up
// linked (GameServicePlatform).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "util/DateTime.h"

// Whether a saved-game slot has been opened, and its last-modified time (when valid) or the
// moment validity was reset.
struct SaveDataValid {
    bool isValid = false;
    Util::DateTime dateTime;
};

class IGameService {
public:
    using LoginListener = std::function<void(bool)>;
    using SaveFileListener = std::function<void(SaveDataValid)>;

    virtual ~IGameService() = default;
    virtual SaveDataValid GetSaveDataValid() const = 0;
    virtual void Init() = 0;
    virtual Engine::EventHandle AddEventChangeLogin(LoginListener listener) = 0;
    virtual void RemoveEventChangeLogin(Engine::EventHandle handle) = 0;
    virtual Engine::EventHandle AddEventChangeSaveFile(SaveFileListener listener) = 0;
    virtual void RemoveEventChangeSaveFile(Engine::EventHandle handle) = 0;
    virtual bool IsLogin() const = 0;
    virtual void Login(std::function<void(bool)> actionLoginResult, std::function<void()> onCompleteSaveFile) = 0;
    virtual void Logout() = 0;
    virtual void ReportAchievemnet(const std::string& id) = 0;
    virtual void ShowAchievement() = 0;
    virtual void ReportLeaderboard(int64_t score, const std::string& id) = 0;
    virtual void ShowLeaderboard() = 0;
    virtual void ShowLeaderboard(const std::string& id) = 0;
    virtual void SaveData(std::vector<uint8_t> data, std::function<void(bool)> actionSaveResult) = 0;
    virtual void LoadData(std::function<void(bool, std::vector<uint8_t>)> actionLoadResult) = 0;
    // The service's own screen over the game takes the back key first; true when one was up.
    virtual bool HandleBackKey() { return false; }
    // At the end of the program: the requests still waiting are sent before it ends.
    virtual void Flush() {}
};
