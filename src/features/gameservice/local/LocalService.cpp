/*
 * Plays the game service on this machine: the player, scores, achievements and saved games live in
 * m_data, guarded by m_mutex and copied to the store's folder. A game request becomes a job posted
 * to the worker with the configured delay. The job works on m_data under the lock, lets go of it,
 * writes the store when something changed and calls back last. Sign-in card and lists reach the
 * player through m_screenRequests, and the card's answer returns through AnswerSignIn. Reset
 * empties the state and Activate loads it, so they come in that order before the requests.
 */
#include "features/gameservice/local/LocalService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace LocalGameService {
namespace {

constexpr const char* folderName = "gameservice";

template <class F, class... Args>
void Call(const F& callback, Args&&... args)
{
    if (callback)
        callback(std::forward<Args>(args)...);
}

// The version an automatic resolution keeps: the longest play time (the newest among equals).
std::size_t ChooseVersion(const std::vector<SavedGameVersion>& versions)
{
    // Play times of 600, 900 and 900 seconds with the third newer than the second give index 2. An
    // empty list would give 0 too, so callers make sure that there is a version.
    std::size_t best = 0;
    for (std::size_t i = 1; i < versions.size(); ++i) {
        const auto& a = versions[i];
        const auto& b = versions[best];
        if (a.playTimeSeconds > b.playTimeSeconds || (a.playTimeSeconds == b.playTimeSeconds && a.modified.ticks > b.modified.ticks))
            best = i;
    }
    return best;
}

// Makes an open handle on a version. Its modified time is what CommitUpdate later compares to
// notice another commit, and openedAt is worker time, from which the played time is counted.
SavedGameMetadata MetadataOf(const std::string& name, const SavedGameVersion& version, double openedAt)
{
    return {name, version.modified, version.description, version.playTimeSeconds, openedAt, true};
}

} // namespace

std::vector<Score> GetStandInScores()
{
    const char* names[] = {"SkyPainter", "MarbleFox", "TidePool", "QuietFern", "NovaBloom",
                           "PebbleRun", "BlueOtter", "MapleDot", "CloudKite"};
    const int64_t scores[] = {420, 265, 180, 121, 84, 55, 32, 18, 7};
    std::vector<Score> list;
    for (std::size_t i = 0; i < std::size(names); ++i)
        list.push_back({"local-standin-" + std::to_string(i + 1), names[i], scores[i]});
    return list;
}

Service& Service::Get()
{
    // Never destroyed: the worker is stopped by Shutdown, not by static destruction order.
    static Service* service = new Service();
    return *service;
}

Service::Service() = default;

void Service::Reset(std::filesystem::path folder, Settings settings, std::shared_ptr<Services::Clock> clock)
{
    // The worker stops before the state is replaced, so no job of the previous run writes into the
    // new data, and it starts again on the given clock once the state is ready.
    m_worker.Shutdown();
    // Without a folder here and in the preference store the path stays empty: Activate then starts
    // from empty data and WriteStore writes nothing.
    if (folder.empty() && !Engine::PreferenceStore::Instance().GetDirectory().empty())
        folder = Engine::PreferenceStore::Instance().GetDirectory() / folderName;
    {
        std::lock_guard lock(m_mutex);
        m_folder = std::move(folder);
        m_settings = settings;
        m_data = {};
        m_authenticated = false;
        m_signInWaiting.clear();
        m_screenRequests.clear();
    }
    m_worker.Reset(std::move(clock));
}

void Service::Shutdown() { m_worker.Shutdown(); }

void Service::FollowFrameTime(double realtimeSeconds, bool waitForDue) { m_worker.FollowFrameTime(realtimeSeconds, waitForDue); }

void Service::WaitIdle() { m_worker.WaitIdle(); }

void Service::Flush() { m_worker.RunAllNow(); }

std::thread::id Service::GetWorkerThreadId() const { return m_worker.GetThreadId(); }

// The delay counts for requests posted from now on, but the failure settings are read when a job
// runs and so also reach jobs already queued.
void Service::Configure(const Settings& settings)
{
    std::lock_guard lock(m_mutex);
    m_settings = settings;
}

// Takes m_mutex itself to read the delay, so it is called with the lock released, as Authenticate
// does.
void Service::Post(std::function<void()> job)
{
    double delay = 0.0;
    {
        std::lock_guard lock(m_mutex);
        delay = m_settings.answerSeconds;
    }
    m_worker.Post(delay, std::move(job));
}

void Service::DebugLog(const std::string& line) const
{
    if (m_debugLog)
        Engine::Log::Debug("GameService " + line);
}

void Service::SetDebugLog(bool enabled) { m_debugLog = enabled; }

void Service::WriteStore()
{
    // Copies under the lock and writes outside it, so a slow disk does not hold up the screen's
    // reads. It takes the lock itself, so a job calls it after its own locked block has ended.
    StoreData copy;
    std::filesystem::path folder;
    {
        std::lock_guard lock(m_mutex);
        copy = m_data;
        folder = m_folder;
    }
    if (!folder.empty())
        Store::Write(folder, copy);
}

void Service::Activate()
{
    // At once (not after the answer delay), so that it comes before every request.
    m_worker.Post(0.0, [this] {
        std::filesystem::path folder;
        {
            std::lock_guard lock(m_mutex);
            folder = m_folder;
        }
        StoreData data = folder.empty() ? StoreData{} : Store::Load(folder);
        std::lock_guard lock(m_mutex);
        m_data = std::move(data);
        DebugLog("activated");
    });
}

// Three ways: already signed in, a true answer is posted; with a stored player, the sign-in is
// accepted at once; otherwise the card is requested. In the last two the callback waits in
// m_signInWaiting for AnswerSignIn.
void Service::Authenticate(std::function<void(bool)> onResult)
{
    bool signedIn = false;
    bool remembered = false;
    {
        std::lock_guard lock(m_mutex);
        signedIn = m_authenticated;
        if (!signedIn) {
            // A player who signed in on an earlier start is signed in again without the card, as
            // a phone's game service does once the player has agreed.
            remembered = m_data.player.has_value();
            // Read before this callback is added, or the list would not be empty and no card would
            // be requested. Later callers join the list and share the one card and its answer.
            const bool cardShown = !m_signInWaiting.empty();
            m_signInWaiting.push_back(std::move(onResult));
            if (!cardShown && !remembered)
                m_screenRequests.push_back({Panel::SIGN_IN, {}});
        }
    }
    if (signedIn)
        Post([onResult = std::move(onResult)] { Call(onResult, true); });
    else if (remembered)
        AnswerSignIn(true);
}

void Service::AnswerSignIn(bool accepted)
{
    const Util::DateTime now = Util::DateTime::Now();
    Post([this, accepted, now] {
        std::vector<std::function<void(bool)>> waiting;
        bool success = false;
        {
            std::lock_guard lock(m_mutex);
            // Takes the whole list, so one answer serves the callers waiting, and a callback that
            // calls Authenticate again adds to a new list and not to the one being walked.
            waiting.swap(m_signInWaiting);
            success = accepted && !m_settings.failSignIn;
            if (success) {
                m_authenticated = true;
                // A player already stored keeps id and name. A new one gets a number from 1000 to
                // 9999: a random 12345 leaves 3345 after the division by 9000 and makes "Player
                // 4345".
                if (!m_data.player)
                    m_data.player = Player{"local-" + std::to_string(m_random() % 100000000),
                                           "Player " + std::to_string(1000 + m_random() % 9000)};
                // Reports made while signed out are unlocked now.
                for (const std::string& id : m_data.pendingAchievements) {
                    const bool known = std::any_of(m_data.achievements.begin(), m_data.achievements.end(),
                                                   [&](const UnlockedAchievement& a) { return a.id == id; });
                    if (!known)
                        m_data.achievements.push_back({id, now});
                }
                m_data.pendingAchievements.clear();
            }
        }
        DebugLog(std::string("sign-in ") + (success ? "succeeded" : accepted ? "failed" : "cancelled"));
        if (success)
            WriteStore();
        for (auto& callback : waiting)
            Call(callback, success);
    });
}

bool Service::IsAuthenticated() const
{
    std::lock_guard lock(m_mutex);
    return m_authenticated;
}

// A remembered player is held back until the sign-in has succeeded; GetSnapshot gives the stored
// data either way.
std::optional<Player> Service::GetPlayer() const
{
    std::lock_guard lock(m_mutex);
    return m_authenticated ? m_data.player : std::nullopt;
}

void Service::ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> onDone)
{
    const Util::DateTime now = Util::DateTime::Now();
    Post([this, achievementId, progress, now, onDone = std::move(onDone)] {
        bool changed = false;
        {
            std::lock_guard lock(m_mutex);
            auto& unlocked = m_data.achievements;
            const bool known = std::any_of(unlocked.begin(), unlocked.end(),
                                           [&](const UnlockedAchievement& a) { return a.id == achievementId; });
            // Progress short of 100 is not stored: 99.5 changes nothing, though the callback still
            // gets true. From 100 on, the unlock is recorded once with the time of the report or,
            // while signed out, put once on the pending list that the next successful sign-in
            // empties.
            if (progress >= 100.0 && !known) {
                if (m_authenticated) {
                    unlocked.push_back({achievementId, now});
                    changed = true;
                } else if (std::find(m_data.pendingAchievements.begin(), m_data.pendingAchievements.end(), achievementId) ==
                           m_data.pendingAchievements.end()) {
                    m_data.pendingAchievements.push_back(achievementId);
                    changed = true;
                }
            }
        }
        DebugLog("achievement " + achievementId);
        if (changed)
            WriteStore();
        Call(onDone, true);
    });
}

void Service::ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> onDone)
{
    Post([this, score, leaderboardId, onDone = std::move(onDone)] {
        bool accepted = false;
        {
            std::lock_guard lock(m_mutex);
            if (m_authenticated && m_data.player) {
                auto [it, isNew] = m_data.leaderboards.try_emplace(leaderboardId);
                if (isNew)
                    it->second = GetStandInScores();
                auto& scores = it->second;
                auto mine = std::find_if(scores.begin(), scores.end(), [&](const Score& s) { return s.playerId == m_data.player->id; });
                // The best score stays: 50 after 84 leaves 84 and still counts as accepted. Signed
                // out, a score is refused and, unlike an achievement, not kept for later.
                if (mine == scores.end())
                    scores.push_back({m_data.player->id, m_data.player->name, score});
                else
                    mine->score = std::max(mine->score, score);
                accepted = true;
            }
        }
        DebugLog("score " + std::to_string(score) + " to " + leaderboardId + (accepted ? "" : " refused: not signed in"));
        if (accepted)
            WriteStore();
        Call(onDone, accepted);
    });
}

void Service::ShowLeaderboardUI(const std::string& leaderboardId) { RequestScreen({Panel::LEADERBOARD, leaderboardId}); }

void Service::ShowAchievementsUI() { RequestScreen({Panel::ACHIEVEMENTS, {}}); }

void Service::RequestScreen(ScreenRequest request)
{
    // Like the service's other answers, a screen comes after the requests made before it: a score
    // reported just before is on the board it shows.
    Post([this, request = std::move(request)] {
        std::lock_guard lock(m_mutex);
        m_screenRequests.push_back(request);
    });
}

void Service::DropScreenRequests(Panel panel)
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_screenRequests, [panel](const ScreenRequest& request) { return request.panel == panel; });
}

std::optional<ScreenRequest> Service::TakeScreenRequest()
{
    std::lock_guard lock(m_mutex);
    if (m_screenRequests.empty())
        return std::nullopt;
    ScreenRequest next = m_screenRequests.front();
    m_screenRequests.erase(m_screenRequests.begin());
    return next;
}

StoreData Service::GetSnapshot() const
{
    std::lock_guard lock(m_mutex);
    return m_data;
}

// The source and resolution asked for are ignored: more than one version comes down to the one
// ChooseVersion picks, and the others are dropped from the store.
void Service::OpenWithAutomaticConflictResolution(const std::string& name, DataSource /*source*/,
                                                  ConflictResolution /*resolution*/,
                                                  std::function<void(Status, SavedGameMetadata)> onOpened)
{
    const Util::DateTime now = Util::DateTime::Now();
    Post([this, name, now, onOpened = std::move(onOpened)] {
        Status status = Status::SUCCESS;
        SavedGameMetadata metadata;
        bool changed = false;
        {
            std::lock_guard lock(m_mutex);
            if (m_settings.failSavedGames)
                status = Status::ERROR_INTERNAL;
            else if (!m_authenticated)
                status = Status::ERROR_NOT_AUTHENTICATED;
            else {
                // The lookup adds a missing slot, so it comes after the failure checks. A new slot
                // gets one version without data, so that there is something to open and a first
                // read returns no bytes.
                auto& versions = m_data.savedGames[name];
                if (versions.empty()) {
                    versions.push_back({now, {}, 0.0, {}});
                    changed = true;
                } else if (versions.size() > 1) {
                    const SavedGameVersion kept = versions[ChooseVersion(versions)];
                    versions = {kept};
                    changed = true;
                }
                metadata = MetadataOf(name, versions.front(), m_worker.Now());
            }
        }
        DebugLog("open " + name + (status == Status::SUCCESS ? "" : " failed"));
        if (changed)
            WriteStore();
        Call(onOpened, status, metadata);
    });
}

// Takes no lock: the commit and read jobs that call it hold m_mutex. SUCCESS means a slot with at
// least one version, which both rely on before they use their iterator.
Status Service::CheckOpenSlot(const SavedGameMetadata& metadata) const
{
    if (m_settings.failSavedGames)
        return Status::ERROR_INTERNAL;
    if (!m_authenticated)
        return Status::ERROR_NOT_AUTHENTICATED;
    const auto it = m_data.savedGames.find(metadata.name);
    if (!metadata.isOpen || it == m_data.savedGames.end() || it->second.empty())
        return Status::ERROR_NOT_OPEN;
    return Status::SUCCESS;
}

void Service::CommitUpdate(const SavedGameMetadata& metadata, const MetadataUpdate& update, std::vector<uint8_t> data,
                           std::function<void(Status, SavedGameMetadata)> onCommitted)
{
    const Util::DateTime now = Util::DateTime::Now();
    Post([this, metadata, update, now, data = std::move(data), onCommitted = std::move(onCommitted)]() mutable {
        Status status = Status::SUCCESS;
        SavedGameMetadata result;
        {
            std::lock_guard lock(m_mutex);
            auto it = m_data.savedGames.find(metadata.name);
            status = CheckOpenSlot(metadata);
            if (status == Status::SUCCESS) {
                // Without a play time from the caller, the worker time since the handle was opened
                // counts: 600 seconds stored, opened at 20 and committed at 50 gives 630.
                const double played = update.playedTimeSeconds ? *update.playedTimeSeconds
                                                                : std::max(0.0, m_worker.Now() - metadata.openedAt);
                SavedGameVersion version{now, update.description, metadata.playTimeSeconds + played, std::move(data)};
                auto& versions = it->second;
                // A slot changed since this handle was opened keeps both versions: the next
                // opening resolves them.
                const bool crossed = versions.size() != 1 || versions.front().modified != metadata.lastModified;
                // With two handles opened on the same version, the first commit replaces it; the
                // second finds another modified time and adds its own version beside it.
                if (crossed)
                    versions.push_back(std::move(version));
                else
                    versions.front() = std::move(version);
                // The version just written is the last one in both cases, so the returned handle
                // carries its modified time.
                result = MetadataOf(metadata.name, versions.back(), m_worker.Now());
            }
        }
        DebugLog("commit " + metadata.name + (status == Status::SUCCESS ? "" : " failed"));
        if (status == Status::SUCCESS)
            WriteStore();
        Call(onCommitted, status, result);
    });
}

void Service::ReadBinaryData(const SavedGameMetadata& metadata, std::function<void(Status, std::vector<uint8_t>)> onRead)
{
    Post([this, metadata, onRead = std::move(onRead)] {
        Status status = Status::SUCCESS;
        std::vector<uint8_t> bytes;
        {
            std::lock_guard lock(m_mutex);
            auto it = m_data.savedGames.find(metadata.name);
            status = CheckOpenSlot(metadata);
            // Two versions may be here after crossed commits; the read picks the one the next
            // opening would keep and leaves both in place.
            if (status == Status::SUCCESS)
                bytes = it->second[ChooseVersion(it->second)].data;
        }
        DebugLog("read " + metadata.name + (status == Status::SUCCESS ? "" : " failed"));
        Call(onRead, status, std::move(bytes));
    });
}

} // namespace LocalGameService
