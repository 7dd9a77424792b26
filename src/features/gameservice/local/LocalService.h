#pragma once
// The local game service: the platform game service of this game on desktop, as the local ad
// network stands in for the advertising SDK. It signs the local player in through its sign-in
// card, keeps achievements (reports made while signed out are kept and unlocked at the next
// sign-in), leaderboard scores and saved-game slots in its store (ServiceStore), answers every
// request from its worker thread, and draws its screens through GameServiceScreen.
//
// Use from the game's thread; callbacks arrive on the worker thread.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "features/gameservice/local/ServiceStore.h"
#include "services/worker/ClockedWorker.h"

namespace LocalGameService {

struct Settings {
    double answerSeconds = 0.3; // from a request to its answer
    bool failSignIn = false;    // every sign-in fails (as without a network)
    bool failSavedGames = false; // every saved-game request fails
};

enum class Status { SUCCESS, ERROR_NOT_AUTHENTICATED, ERROR_NOT_OPEN, ERROR_INTERNAL };
enum class DataSource { READ_CACHE_OR_NETWORK, READ_NETWORK_ONLY };
enum class ConflictResolution { USE_LONGEST_PLAYTIME };

// The handle of an opened saved-game slot.
struct SavedGameMetadata {
    std::string name;
    Util::DateTime lastModified;
    std::string description;
    double playTimeSeconds = 0.0;
    double openedAt = 0.0; // on the service's clock
    bool isOpen = false;
};

struct MetadataUpdate {
    std::string description;
    // Play time added by this commit; none: the time since the slot was opened.
    std::optional<double> playedTimeSeconds;
};

// What the service wants on screen next.
enum class Panel { SIGN_IN, LEADERBOARD, ACHIEVEMENTS };
struct ScreenRequest {
    Panel panel = Panel::SIGN_IN;
    std::string leaderboardId; // empty: every leaderboard
};

class Service {
public:
    static Service& Get();

    // Starts over: stops the worker (pending answers are dropped), forgets the signed-in player,
    // and keeps the store in `folder` (empty: "gameservice" in the open preference folder). Runs
    // on `clock` (null: on the frames' time).
    void Reset(std::filesystem::path folder = {}, Settings settings = {}, std::shared_ptr<Services::Clock> clock = nullptr);
    void Shutdown();
    void FollowFrameTime(double realtimeSeconds, bool waitForDue = false);
    void WaitIdle();
    // At the end of the program: every request still waiting is answered now (the store written),
    // instead of being dropped with the worker.
    void Flush();
    std::thread::id GetWorkerThreadId() const;
    void Configure(const Settings& settings);

    void SetDebugLog(bool enabled);
    // Reads the store (on the worker); requests before it wait for it.
    void Activate();

    // Shows the sign-in card unless the player is signed in already; reports once.
    void Authenticate(std::function<void(bool)> onResult);
    bool IsAuthenticated() const;
    std::optional<Player> GetPlayer() const;

    void ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> onDone = {});
    void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> onDone = {});
    void ShowLeaderboardUI(const std::string& leaderboardId = {});
    void ShowAchievementsUI();

    void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source, ConflictResolution resolution,
                                             std::function<void(Status, SavedGameMetadata)> onOpened);
    void CommitUpdate(const SavedGameMetadata& metadata, const MetadataUpdate& update, std::vector<uint8_t> data,
                      std::function<void(Status, SavedGameMetadata)> onCommitted);
    void ReadBinaryData(const SavedGameMetadata& metadata, std::function<void(Status, std::vector<uint8_t>)> onRead);

    // --- for GameServiceScreen (the game's thread) ---
    std::optional<ScreenRequest> TakeScreenRequest();
    // Forgets the waiting requests for a screen that is on show already (a second tap).
    void DropScreenRequests(Panel panel);
    // The sign-in card's answer.
    void AnswerSignIn(bool accepted);
    StoreData GetSnapshot() const;
    const std::filesystem::path& GetFolder() const { return m_folder; }

private:
    Service();
    void Post(std::function<void()> job);
    void RequestScreen(ScreenRequest request);
    // On the worker: writes the store as it is now.
    void WriteStore();
    void DebugLog(const std::string& line) const;
    // Under the lock: whether a request on this slot handle can be served.
    Status CheckOpenSlot(const SavedGameMetadata& metadata) const;

    mutable std::mutex m_mutex;
    std::filesystem::path m_folder;
    Settings m_settings;
    Services::ClockedWorker m_worker;
    StoreData m_data;
    bool m_authenticated = false;
    std::atomic<bool> m_debugLog{false};
    std::vector<std::function<void(bool)>> m_signInWaiting;
    std::vector<ScreenRequest> m_screenRequests;
    std::mt19937_64 m_random{std::random_device{}()};
};

// The stand-in players of a new leaderboard, so that a board shows a field to climb.
std::vector<Score> GetStandInScores();

} // namespace LocalGameService
