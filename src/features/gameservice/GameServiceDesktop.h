#pragma once
// The game service on desktop, over the local game service. Every answer of the service comes
// from its worker thread and is handed to the frame loop (GameServiceScreen runs it each frame);
// an answer that arrives after this object is gone is dropped.
#include <memory>
#include <optional>

#include "features/gameservice/IGameService.h"
#include "features/gameservice/local/LocalService.h"
#include "services/worker/MainThreadQueue.h"

namespace GameService {

// The answers of the local game service waiting for the frame loop.
inline Services::MainThreadQueue mainThread;

} // namespace GameService

class GameServiceDesktop : public IGameService {
public:
    static constexpr const char* saveFileName = "saveFile";

    GameServiceDesktop();

    SaveDataValid GetSaveDataValid() const override { return m_saveDataValid; }
    void Init() override;
    Engine::EventHandle AddEventChangeLogin(LoginListener listener) override;
    void RemoveEventChangeLogin(Engine::EventHandle handle) override;
    Engine::EventHandle AddEventChangeSaveFile(SaveFileListener listener) override;
    void RemoveEventChangeSaveFile(Engine::EventHandle handle) override;
    bool IsLogin() const override;
    void Login(std::function<void(bool)> actionLoginResult, std::function<void()> onCompleteSaveFile) override;
    void Logout() override;
    void ReportAchievemnet(const std::string& id) override;
    void ShowAchievement() override;
    void ReportLeaderboard(int64_t score, const std::string& id) override;
    void ShowLeaderboard() override;
    void ShowLeaderboard(const std::string& id) override;
    bool HandleBackKey() override;
    void Flush() override;
    void SaveData(std::vector<uint8_t> data, std::function<void(bool)> actionSaveResult) override;
    void LoadData(std::function<void(bool, std::vector<uint8_t>)> actionLoadResult) override;

    SaveDataValid m_saveDataValid;
    // The opened slot's handle; none until a slot has been opened.
    std::optional<LocalGameService::SavedGameMetadata> saveGameData;
    Engine::EventOf<SaveDataValid> eventChangeSaveFile;
    Engine::EventOf<bool> eventChangeLogin;
    bool m_isLogin = false;

private:
    // Opens "saveFile"; on success keeps the handle, raises the validity and runs onOpened. A
    // failed opening changes nothing and runs onFailed (when given).
    void OpenSaveFile(std::function<void()> onOpened, std::function<void()> onFailed = {});
    void ReadSaveFile(std::function<void(bool, std::vector<uint8_t>)> actionLoadResult);
    void SetSaveDataValid(SaveDataValid valid);
    // What the worker's answers hold on to: a handed-over answer runs only while this lives.
    std::weak_ptr<const void> Life() const;

    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
