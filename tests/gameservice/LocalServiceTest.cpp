// The local game service on its own, on a manual clock: its store (round trip, a damaged or
// missing file, a folder it cannot write), saved-game versions resolved by the longest play time,
// and answers that come from its worker thread after the answer delay.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "features/gameservice/local/LocalService.h"
#include "features/gameservice/local/ServiceStore.h"

namespace {

namespace fs = std::filesystem;
using namespace LocalGameService;

// Runs the one process-wide service over a scratch folder of the test's own. Time moves only
// through Advance, which also waits for the worker, so a helper can hand the service a callback
// that writes to its locals by reference: the callback has run before the helper returns.
class LocalServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep tests that run side by side out of each other's
        // folder.
        m_dir = fs::temp_directory_path() / ("ballpour-local-service-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run with the same process id would otherwise be loaded as
        // this test's store.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        // The service outlives the fixture, so it is stopped before the folder it works in is
        // removed. This also runs after a failed ASSERT.
        Service::Get().Shutdown();
        fs::remove_all(m_dir);
    }
    // The service on a manual clock over `folder`, activated.
    void Start(const fs::path& folder)
    {
        // Each start gets a clock of its own, kept in m_clock so that Advance moves the one the
        // running service reads. Calling Start twice on one folder plays an app closed and opened
        // again.
        m_clock = std::make_shared<Services::ManualClock>();
        Service::Get().Reset(folder, {0.3, false, false}, m_clock);
        Service::Get().Activate();
        // Tests look at the snapshot and the log right after Start, so the work of starting has to
        // be finished here.
        Service::Get().WaitIdle();
    }
    void Advance(double seconds)
    {
        // The clock moves first: waiting before it would find the answer not yet due and return
        // without it.
        m_clock->Advance(seconds);
        Service::Get().WaitIdle();
    }
    void SignIn()
    {
        bool result = false;
        Service::Get().Authenticate([&](bool ok) { result = ok; });
        // Authenticate alone does not sign in; this plays the player's yes, and the result then
        // comes after the 0.3 s delay.
        Service::Get().AnswerSignIn(true);
        Advance(0.3);
        // A failure here ends only this helper; the test that called it runs on.
        ASSERT_TRUE(result);
    }
    // Opens "saveFile"; the handle.
    SavedGameMetadata Open()
    {
        SavedGameMetadata opened;
        // Starts as an error, so a callback that never ran fails the check below.
        Status status = Status::ERROR_INTERNAL;
        Service::Get().OpenWithAutomaticConflictResolution("saveFile", DataSource::READ_CACHE_OR_NETWORK,
                                                           ConflictResolution::USE_LONGEST_PLAYTIME,
                                                           [&](Status s, SavedGameMetadata m) {
                                                               status = s;
                                                               opened = m;
                                                           });
        Advance(0.3);
        // EXPECT, because the ASSERT macros cannot be used in a function that returns a value.
        EXPECT_EQ(status, Status::SUCCESS);
        return opened;
    }
    // Saves `bytes` through the handle and gives the service's answer, or ERROR_INTERNAL if none
    // came. An empty `played` leaves the play time for the service to work out.
    Status Commit(const SavedGameMetadata& handle, std::string bytes, std::optional<double> played)
    {
        Status status = Status::ERROR_INTERNAL;
        Service::Get().CommitUpdate(handle, {"now", played}, std::vector<uint8_t>(bytes.begin(), bytes.end()),
                                    [&](Status s, SavedGameMetadata) { status = s; });
        Advance(0.3);
        return status;
    }
    // The status is ignored: when no answer comes the text is simply empty, which the caller's
    // comparison then catches.
    std::string Read(const SavedGameMetadata& handle)
    {
        std::string text;
        Service::Get().ReadBinaryData(handle, [&](Status, std::vector<uint8_t> bytes) { text.assign(bytes.begin(), bytes.end()); });
        Advance(0.3);
        return text;
    }

    fs::path m_dir;
    std::shared_ptr<Services::ManualClock> m_clock;
};

TEST_F(LocalServiceTest, TheStoreKeepsEverythingAcrossAStartAndIsReplacedWhole)
{
    Start(m_dir / "gameservice");
    SignIn();
    // Nothing waits for these two reports here; Open and Commit below each move the clock by the
    // whole delay, so both are answered before the snapshot is taken.
    Service::Get().ReportProgress("a5", 100.0);
    Service::Get().ReportScore(42, "board");
    const SavedGameMetadata handle = Open();
    ASSERT_EQ(Commit(handle, "payload", 90.0), Status::SUCCESS);
    const StoreData before = Service::Get().GetSnapshot();
    EXPECT_FALSE(fs::exists(m_dir / "gameservice" / "store.json.tmp"));

    Start(m_dir / "gameservice");
    EXPECT_FALSE(Service::Get().IsAuthenticated()) << "nothing signs in by itself";
    const StoreData after = Service::Get().GetSnapshot();
    ASSERT_TRUE(after.player);
    EXPECT_EQ(after.player->id, before.player->id);
    ASSERT_EQ(after.achievements.size(), 1u);
    EXPECT_EQ(after.achievements[0].time, before.achievements[0].time);
    EXPECT_EQ(after.leaderboards, before.leaderboards);
    ASSERT_EQ(after.savedGames.at("saveFile").size(), 1u);
    const auto& version = after.savedGames.at("saveFile").front();
    EXPECT_EQ(std::string(version.data.begin(), version.data.end()), "payload");
    EXPECT_DOUBLE_EQ(version.playTimeSeconds, 90.0);
    EXPECT_EQ(version.description, "now");
}

TEST_F(LocalServiceTest, ADamagedOrMissingStoreGivesAnEmptyAccountAndKeepsTheDamagedFileAside)
{
    struct Case {
        const char* name;
        const char* text; // null: no file
    };
    // Each text fails at a later stage than the one before: not JSON at all, JSON with a number
    // where the player record belongs, and a well-formed record whose data is not base64.
    const Case cases[] = {{"missing", nullptr}, {"garbage", "{not json"}, {"wrong types", R"({"player": 5})"},
                          {"bad bytes", R"({"savedGames": {"saveFile": [{"modified": "2026-01-01T00:00:00", "description": "", "playTimeSeconds": 1, "data": "%%%"}]}})"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One folder per case, so that no case finds the store or the damaged copy of another.
        const fs::path folder = m_dir / c.name;
        fs::create_directories(folder);
        if (c.text)
            std::ofstream(folder / "store.json") << c.text;
        // Capturing starts before the service does, since the damage is reported while the store
        // is loaded.
        Engine::Log::Capture log;
        Start(folder);
        const StoreData data = Service::Get().GetSnapshot();
        EXPECT_FALSE(data.player);
        EXPECT_TRUE(data.savedGames.empty());
        // Only the missing file is no damage: it must log no error and leave no copy aside, while
        // the other three must do both.
        EXPECT_EQ(log.Contains(Engine::LogLevel::Error, "is damaged"), c.text != nullptr);
        EXPECT_EQ(fs::exists(folder / "store.json.damaged"), c.text != nullptr);
        // The service works on: a sign-in writes a fresh store.
        SignIn();
        const auto written = Engine::AtomicFile::Read(folder / "store.json");
        ASSERT_TRUE(written);
        EXPECT_TRUE(Store::FromText(*written).has_value());
    }
}

TEST_F(LocalServiceTest, OneBadRecordIsDroppedAndEveryDamagedStoreIsKeptUnderItsOwnName)
{
    // The player, two achievements (one with a date that is none), two scores (one given as text)
    // and the saved-game slot.
    const std::string store = R"({"player": {"id": "p1", "name": "Ana"},
        "achievements": [{"id": "a5", "time": "2026-03-10T10:00:00+09:00"}, {"id": "a10", "time": "last week"}],
        "pendingAchievements": ["a20", 7],
        "leaderboards": {"rank": [{"playerId": "p1", "name": "Ana", "score": 12}, {"playerId": "p2", "name": "Bo", "score": "9"}]},
        "savedGames": {"saveFile": [{"modified": "2026-03-10T10:00:00+09:00", "description": "d", "playTimeSeconds": 90, "data": "cGF5bG9hZA=="}]}})";
    const fs::path folder = m_dir / "store";
    std::vector<std::string> kept;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        fs::create_directories(folder);
        // Each round a store damaged in its own way.
        const std::string text = store + std::string(static_cast<std::size_t>(round), ' ');
        std::ofstream(folder / "store.json", std::ios::trunc) << text;
        Engine::Log::Capture log;
        Start(folder);
        const StoreData data = Service::Get().GetSnapshot();
        ASSERT_TRUE(data.player);
        EXPECT_EQ(data.player->name, "Ana");
        ASSERT_EQ(data.achievements.size(), 1u);
        EXPECT_EQ(data.achievements[0].id, "a5");
        EXPECT_EQ(data.pendingAchievements, std::vector<std::string>{"a20"});
        ASSERT_EQ(data.leaderboards.count("rank"), 1u);
        EXPECT_EQ(data.leaderboards.at("rank").size(), 1u);
        ASSERT_EQ(data.savedGames.count("saveFile"), 1u);
        EXPECT_EQ(data.savedGames.at("saveFile").size(), 1u);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "an achievement: not a date"));
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "a score:"));
        // The three are a10 with its date "last week", the number 7 among the pending
        // achievements, and Bo's score given as text. Their valid neighbours stay.
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "3 records dropped"));
        Service::Get().Shutdown();
        // Every damaged store so far is still there, each under a name of its own.
        std::vector<std::string> copies;
        // rfind from position 0 is a prefix test: it takes the damaged copies whatever follows
        // their name and passes over store.json itself.
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().rfind("store.json.damaged", 0) == 0)
                copies.push_back(Engine::AtomicFile::Read(entry.path()).value_or(""));
        EXPECT_EQ(copies.size(), static_cast<std::size_t>(round + 1));
        kept.push_back(text);
        // A directory is listed in no set order, so both sides are sorted before they are
        // compared.
        std::sort(copies.begin(), copies.end());
        std::vector<std::string> expected = kept;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(copies, expected);
    }
}

TEST_F(LocalServiceTest, AFolderThatCannotBeWrittenIsLoggedAndTheServiceAnswersOn)
{
    // A plain file in the folder's place makes writing fail for every user, root included, which
    // permission bits would not.
    std::ofstream(m_dir / "blocked") << "a file where the folder should be";
    Start(m_dir / "blocked");
    Engine::Log::Capture log;
    SignIn();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "the store was not saved"));
    EXPECT_TRUE(Service::Get().IsAuthenticated());
    // The failed save must not cost the session its state: the achievement still has to show in
    // the snapshot.
    Service::Get().ReportProgress("a5", 100.0);
    Advance(0.3);
    EXPECT_EQ(Service::Get().GetSnapshot().achievements.size(), 1u);
}

TEST_F(LocalServiceTest, CrossedCommitsAreResolvedByTheLongestPlayTimeAtTheNextOpening)
{
    Start(m_dir / "gameservice");
    SignIn();
    const SavedGameMetadata first = Open();
    // Both handles are taken before either commit, so the second commit builds on a version that
    // is no longer the newest.
    const SavedGameMetadata second = Open(); // another device holding the same version
    // The longer play time is committed first, so a rule that kept the latest commit would leave
    // "short" and fail below.
    ASSERT_EQ(Commit(first, "long", 500.0), Status::SUCCESS);
    ASSERT_EQ(Commit(second, "short", 20.0), Status::SUCCESS);
    EXPECT_EQ(Service::Get().GetSnapshot().savedGames.at("saveFile").size(), 2u) << "both kept until resolved";
    // Opening is what settles the conflict: the version with 500 s stays and the one with 20 s
    // goes.
    const SavedGameMetadata resolved = Open();
    EXPECT_EQ(Service::Get().GetSnapshot().savedGames.at("saveFile").size(), 1u);
    EXPECT_DOUBLE_EQ(resolved.playTimeSeconds, 500.0);
    EXPECT_EQ(Read(resolved), "long");

    // Without a play time of its own, a commit adds the time since its slot was opened.
    Advance(40.0);
    ASSERT_EQ(Commit(resolved, "later", std::nullopt), Status::SUCCESS);
    // Opened, then a read (0.3), 40 s of play and the commit itself (0.3).
    EXPECT_NEAR(Open().playTimeSeconds, 500.0 + 0.3 + 40.0 + 0.3, 0.01);
}

TEST_F(LocalServiceTest, AnswersComeFromTheWorkerAfterTheDelayAndNotWhenSignedOut)
{
    Start(m_dir / "gameservice");
    std::thread::id answeredOn;
    // Starts as true, so the false expected below can only have come from the callback.
    bool accepted = true;
    Service::Get().ReportScore(10, "board", [&](bool ok) {
        answeredOn = std::this_thread::get_id();
        accepted = ok;
    });
    Advance(0.2);
    // A default thread id belongs to no thread, so it still being there means the callback has not
    // run.
    EXPECT_EQ(answeredOn, std::thread::id{}) << "not before the delay";
    // 0.2 and 0.1 make up the 0.3 s delay, so the answer falls due here.
    Advance(0.1);
    EXPECT_EQ(answeredOn, Service::Get().GetWorkerThreadId());
    EXPECT_FALSE(accepted) << "a score needs a signed-in player";
    EXPECT_TRUE(Service::Get().GetSnapshot().leaderboards.empty());

    // Starts as SUCCESS, so the refusal has to be delivered through the callback to be seen.
    Status status = Status::SUCCESS;
    Service::Get().OpenWithAutomaticConflictResolution("saveFile", DataSource::READ_CACHE_OR_NETWORK,
                                                       ConflictResolution::USE_LONGEST_PLAYTIME,
                                                       [&](Status s, SavedGameMetadata) { status = s; });
    Advance(0.3);
    EXPECT_EQ(status, Status::ERROR_NOT_AUTHENTICATED);
}

} // namespace
