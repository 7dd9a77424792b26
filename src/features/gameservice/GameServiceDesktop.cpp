/*
 * Runs sign-in, reports and the saved-game slot through the shared local service and turns its
 * answers into stored state, events and callbacks. A successful sign-in goes straight on to
 * OpenSaveFile, which fills saveGameData; SaveData and ReadSaveFile need that handle and report
 * failure without it. A finished save opens the slot again, and LoadData does so before reading
 * while the slot is valid. State is changed before the event that tells of it.
 */
#include "features/gameservice/GameServiceDesktop.h"

#include "features/gameservice/local/GameServiceScreen.h"

namespace {

using LocalGameService::Service;
using LocalGameService::Status;

// Callers may leave a callback out, and calling an empty std::function would throw
// std::bad_function_call.
template <class F, class... Args>
void Call(const F& callback, Args&&... args)
{
    if (callback)
        callback(std::forward<Args>(args)...);
}



} // namespace

GameServiceDesktop::GameServiceDesktop() = default;

std::weak_ptr<const void> GameServiceDesktop::Life() const { return m_life; }

// From the worker: `work` runs on the frame loop if its owner still lives. Nothing of the owner is
// touched on the worker.
void ToMain(const std::weak_ptr<const void>& life, std::function<void()> work)
{
    GameService::mainThread.Post(life, std::move(work));
}

void GameServiceDesktop::Init()
{
    m_isLogin = false;
    Service& service = Service::Get();
    service.Reset();
    service.SetDebugLog(true);
    service.Activate();
    // Its screens, and the frame step that hands its answers over.
    LocalGameService::GameServiceScreen::Instance();
    SetSaveDataValid({false, Util::DateTime::Now()});
}

void GameServiceDesktop::SetSaveDataValid(SaveDataValid valid)
{
    // Stored before the event, so a listener that calls GetSaveDataValid gets the new value; the
    // event is raised on each call, even when the value is unchanged.
    m_saveDataValid = valid;
    eventChangeSaveFile.Invoke(m_saveDataValid);
}

Engine::EventHandle GameServiceDesktop::AddEventChangeLogin(LoginListener listener) { return eventChangeLogin.Add(std::move(listener)); }
void GameServiceDesktop::RemoveEventChangeLogin(Engine::EventHandle handle) { eventChangeLogin.Remove(handle); }
Engine::EventHandle GameServiceDesktop::AddEventChangeSaveFile(SaveFileListener listener)
{
    return eventChangeSaveFile.Add(std::move(listener));
}
void GameServiceDesktop::RemoveEventChangeSaveFile(Engine::EventHandle handle) { eventChangeSaveFile.Remove(handle); }

// Both must hold: m_isLogin follows only when the sign-in answer reaches the frame loop, and
// Logout lowers that flag alone, which is enough to make this false.
bool GameServiceDesktop::IsLogin() const { return Service::Get().IsAuthenticated() && m_isLogin; }

void GameServiceDesktop::Login(std::function<void(bool)> actionLoginResult, std::function<void()> onCompleteSaveFile)
{
    Service::Get().Authenticate([this, life = Life(), actionLoginResult = std::move(actionLoginResult),
                                 onCompleteSaveFile = std::move(onCompleteSaveFile)](bool success) {
        ToMain(life, [this, success, actionLoginResult, onCompleteSaveFile] {
            m_isLogin = success;
            Call(actionLoginResult, success);
            eventChangeLogin.Invoke(success);
            // After a failed sign-in there is no slot to open, so the completion runs at once. It
            // carries no result, which is why a caller has to ask IsLogin inside it.
            if (success)
                OpenSaveFile(onCompleteSaveFile);
            else
                Call(onCompleteSaveFile);
        });
    });
}

void GameServiceDesktop::Logout()
{
    // Flag and validity are reset before the login event, so its listeners find the player signed
    // out and no valid slot.
    m_isLogin = false;
    SetSaveDataValid({false, Util::DateTime::Now()});
    eventChangeLogin.Invoke(false);
}

void GameServiceDesktop::ReportAchievemnet(const std::string& id) { Service::Get().ReportProgress(id, 100.0); }
void GameServiceDesktop::ShowAchievement() { Service::Get().ShowAchievementsUI(); }

void GameServiceDesktop::ReportLeaderboard(int64_t score, const std::string& id)
{
    if (!Service::Get().IsAuthenticated())
        return;
    Service::Get().ReportScore(score, id);
}

void GameServiceDesktop::ShowLeaderboard() { Service::Get().ShowLeaderboardUI(); }
void GameServiceDesktop::ShowLeaderboard(const std::string& id) { Service::Get().ShowLeaderboardUI(id); }

void GameServiceDesktop::OpenSaveFile(std::function<void()> onOpened, std::function<void()> onFailed)
{
    Service::Get().OpenWithAutomaticConflictResolution(
        saveFileName, LocalGameService::DataSource::READ_CACHE_OR_NETWORK,
        LocalGameService::ConflictResolution::USE_LONGEST_PLAYTIME,
        [this, life = Life(), onOpened = std::move(onOpened), onFailed = std::move(onFailed)](Status status, LocalGameService::SavedGameMetadata metadata) {
            ToMain(life, [this, status, metadata, onOpened, onFailed] {
                if (status != Status::SUCCESS) {
                    Call(onFailed);
                    return;
                }
                // The handle is kept before the validity event and onOpened, since both can lead
                // straight to a read or save that uses it.
                saveGameData = metadata;
                SetSaveDataValid({true, metadata.lastModified});
                Call(onOpened);
            });
        });
}

void GameServiceDesktop::SaveData(std::vector<uint8_t> data, std::function<void(bool)> actionSaveResult)
{
    if (!saveGameData) {
        Call(actionSaveResult, false);
        return;
    }
    const std::string description = Util::Date::Format(Util::DateTime::Now());
    Service::Get().CommitUpdate(*saveGameData, {description, std::nullopt}, std::move(data),
                                [this, life = Life(), actionSaveResult](Status status, LocalGameService::SavedGameMetadata) {
                                    ToMain(life, [this, status, actionSaveResult] {
                                        if (status != Status::SUCCESS) {
                                            Call(actionSaveResult, false);
                                            return;
                                        }
                                        // The commit has landed: a failed reopening does not
                                        // make it a failure.
                                        const auto done = [actionSaveResult] { Call(actionSaveResult, true); };
                                        // Reopening renews the handle and the last-modified date,
                                        // so the next save and the date shown follow this commit;
                                        // the caller hears true only once the reopening has ended.
                                        OpenSaveFile(done, done);
                                    });
                                });
}

void GameServiceDesktop::LoadData(std::function<void(bool, std::vector<uint8_t>)> actionLoadResult)
{
    // While the slot is valid it is opened anew, so the read uses the handle of that opening; if
    // the opening fails, the caller gets false and no bytes instead of a read through the older
    // handle.
    if (m_saveDataValid.isValid) {
        OpenSaveFile([this, actionLoadResult] { ReadSaveFile(actionLoadResult); },
                     [actionLoadResult] { Call(actionLoadResult, false, std::vector<uint8_t>{}); });
        return;
    }
    ReadSaveFile(std::move(actionLoadResult));
}

void GameServiceDesktop::ReadSaveFile(std::function<void(bool, std::vector<uint8_t>)> actionLoadResult)
{
    // Before any slot was opened in this run there is nothing to read from.
    if (!saveGameData) {
        Call(actionLoadResult, false, std::vector<uint8_t>{});
        return;
    }
    Service::Get().ReadBinaryData(*saveGameData, [life = Life(), actionLoadResult](Status status, std::vector<uint8_t> bytes) {
        // No member is used here, yet the work is still bound to life, so a read that finishes
        // after the object is gone tells its caller nothing.
        ToMain(life, [status, bytes = std::move(bytes), actionLoadResult] {
            if (status == Status::SUCCESS)
                Call(actionLoadResult, true, bytes);
            else
                Call(actionLoadResult, false, std::vector<uint8_t>{});
        });
    });
}

void GameServiceDesktop::Flush() { Service::Get().Flush(); }

bool GameServiceDesktop::HandleBackKey() { return LocalGameService::GameServiceScreen::HandleBackKey(); }
