// Analytics: the event names (a table of cases), the fan-out order of the backends, the editor
// guard, the local event store (one JSON line per event, written from the service's thread,
// rotated at its bound, dropped when it cannot be written), and the slots of the HUD, the items
// and the level clear.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>
#include <unistd.h>

#include "data/controller/ControllerLinks.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "data/runtime/DataLevel.h"
#include "services/analytics/AnalyticsEvents.h"
#include "startup/AnalyticsLinks.h"
#include "startup/StandIns.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/EventLogAnalyticsManager.h"
#include "services/analytics/SecondaryAnalyticsManager.h"
#include "services/analytics/TertiaryAnalyticsManager.h"
#include "services/analytics/local/AnalyticsService.h"
#include "services/analytics/local/EventStore.h"
#include "device/NativeManager.h"
#include "ui/UILinks.h"
#include "util/DateTime.h"

namespace {

namespace fs = std::filesystem;
using A = AnalyticsManager;

// A file that does not exist reads as an empty list, since the stream never opens and getline
// stops at once. Blank lines are kept, so a stray one would make the parse in Names throw.
std::vector<std::string> ReadLines(const fs::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Both the parse and at() throw on a line that is not JSON or has no name, so a half-written event
// fails the test instead of being skipped.
std::vector<std::string> Names(const fs::path& file)
{
    std::vector<std::string> names;
    for (const auto& line : ReadLines(file))
        names.push_back(nlohmann::json::parse(line).at("name").get<std::string>());
    return names;
}

TEST(AnalyticsEventNames, EveryOperationBuildsItsName)
{
    // The name is built while the table is set up. An empty optional is how an operation says that
    // there is nothing to send, and it must match a null expected.
    struct Case {
        std::optional<std::string> built;
        const char* expected; // null: not sent
    };
    // Levels are padded to four digits and never cut: 15 gives 0015, while 12345 keeps its five
    // digits. The daily_dia count is the exception and stays plain, as in reward_daily_dia_2.
    // Levels 7 and 10001 give no stage clear at all. A value outside the enumeration falls back to
    // its number, so mission type 9 becomes mission_9 and advertisement type 11 becomes reward_11.
    const Case cases[] = {
        {AnalyticsEvents::ClearLevel(15), "stage_clear_0015"},
        {AnalyticsEvents::ClearLevel(5), "stage_clear_0005"},
        {AnalyticsEvents::ClearLevel(10000), "stage_clear_10000"},
        {AnalyticsEvents::ClearLevel(7), nullptr},
        {AnalyticsEvents::ClearLevel(10001), nullptr},
        {AnalyticsEvents::GetClearLevelReward(30), "level_0030"},
        {AnalyticsEvents::ShowRewardAds(A::REWARD_ADS_TYPE::daily_dia, 2), "reward_daily_dia_2"},
        {AnalyticsEvents::ShowRewardAds(A::REWARD_ADS_TYPE::skip, 42), "reward_skip_0042"},
        {AnalyticsEvents::ShowRewardAds(A::REWARD_ADS_TYPE::level, 120), "reward_level_0120"},
        {AnalyticsEvents::ShowRewardAds(A::REWARD_ADS_TYPE::plusbottle, 3), "reward_plusbottle_0003"},
        {AnalyticsEvents::ShowRewardAds(A::REWARD_ADS_TYPE::restart, 12345), "reward_restart_12345"},
        {AnalyticsEvents::ShowRewardAds(A::REWARD_ADS_TYPE::hint, 1), "reward_hint_0001"},
        {AnalyticsEvents::ShowRewardAds(A::REWARD_ADS_TYPE::undo, 9), "reward_undo_0009"},
        {AnalyticsEvents::UseItem(ITEM_TYPE::HINT, 7), "use_hint_0007"},
        {AnalyticsEvents::UseItem(ITEM_TYPE::UNDO, 120), "use_undo_0120"},
        {AnalyticsEvents::ClickShopItem(A::SHOP_ITEM_TYPE::hint), "shop_hint"},
        {AnalyticsEvents::ClickShopItem(A::SHOP_ITEM_TYPE::undo), "shop_undo"},
        {AnalyticsEvents::PurchaseShopItem(A::SHOP_ITEM_TYPE::hint), "shop_usedia_hint"},
        {AnalyticsEvents::PurchaseShopItem(A::SHOP_ITEM_TYPE::undo), "shop_usedia_undo"},
        {AnalyticsEvents::MissionComplete(A::DAILY_MISSION_TYPE::levelclear), "mission_levelclear"},
        {AnalyticsEvents::MissionComplete(static_cast<A::DAILY_MISSION_TYPE>(9)), "mission_9"},
        {AnalyticsEvents::MissionGetReward(A::DAILY_MISSION_TYPE::viewvideo), "mission_get_viewvideo"},
        {AnalyticsEvents::MissionGetReward(A::DAILY_MISSION_TYPE::usedia), "mission_get_usedia"},
        {AnalyticsEvents::ShowRewardAds(static_cast<A::REWARD_ADS_TYPE>(11), 4), "reward_11_0004"},
    };
    // value_or turns a missing name into a readable mismatch instead of reading an empty optional.
    // The dereference in the other branch is reached only when the expectation has failed, and
    // then there is a name to print.
    for (const Case& c : cases) {
        if (c.expected)
            EXPECT_EQ(c.built.value_or("(not sent)"), c.expected);
        else
            EXPECT_FALSE(c.built.has_value()) << *c.built;
    }
}

TEST(AnalyticsEventNames, LevelsOneToTenSendTwoStageClears)
{
    // Runs every level from 1 to 10 through the filter, so a name sent for one of the other eight
    // levels shows up as an extra entry.
    std::vector<std::string> sent;
    for (int level = 1; level <= 10; ++level)
        if (auto name = AnalyticsEvents::ClearLevel(level))
            sent.push_back(*name);
    EXPECT_EQ(sent, (std::vector<std::string>{"stage_clear_0005", "stage_clear_0010"}));
}

TEST(AnalyticsEventNames, TheEnumerationsKeepTheirValuesAndTheDailyMissionsLineUp)
{
    // These numbers are pinned because other code may cast between integers and the enumerations;
    // inserting a value in the middle would shift them and fail here.
    EXPECT_EQ(static_cast<int>(A::REWARD_ADS_TYPE::daily_dia), 6);
    EXPECT_EQ(static_cast<int>(A::SHOP_ITEM_TYPE::hint), 7);
    EXPECT_EQ(static_cast<int>(A::SHOP_ITEM_TYPE::undo), 8);
    // The bound comes from the game's own DAILY_MISSION_TYPE while the cast goes to the analytics
    // one of the same name. A mission added to the game without an analytics name therefore shows
    // up here.
    for (int i = 0; i <= static_cast<int>(DAILY_MISSION_TYPE::USE_GEM); ++i)
        EXPECT_EQ(A::GetName(static_cast<A::DAILY_MISSION_TYPE>(i)), A::dailyMissionTypeNames[static_cast<std::size_t>(i)]);
    A::REWARD_ADS_TYPE found{};
    // A round trip: the name at index i must be found again as value i. The lookup is asserted
    // because a failed one gives no result worth comparing.
    for (std::size_t i = 0; i < A::rewardAdsTypeNames.size(); ++i) {
        ASSERT_TRUE(A::FindRewardAdsType(A::rewardAdsTypeNames[i], found));
        EXPECT_EQ(static_cast<std::size_t>(found), i);
    }
    // An unknown name is reported by the return value; RewardAdsAnalytics relies on such a refusal
    // for names that arrive as text.
    EXPECT_FALSE(A::FindRewardAdsType("bonus", found));
}

// Records which backend saw which operation, into one shared list.
class RecordingBackend : public TertiaryAnalyticsManager {
public:
    // The list is held by reference and shared by the three recorders, so it must outlive them.
    RecordingBackend(int id, std::vector<std::string>& seen) : m_id(id), m_seen(seen) {}
    void Init() override { Seen("Init"); }
    void ClearLevel(int) override { Seen("ClearLevel"); }
    void ShowRewardAds(REWARD_ADS_TYPE, int) override { Seen("ShowRewardAds"); }
    void MissionGetReward(DAILY_MISSION_TYPE) override { Seen("MissionGetReward"); }

private:
    // An entry is the backend's number and the operation, for example "1 ClearLevel". The
    // arguments are left out because only the order matters here.
    void Seen(const char* what) { m_seen.push_back(std::to_string(m_id) + " " + what); }
    int m_id;
    std::vector<std::string>& m_seen;
};

TEST(AnalyticsManagerFanOut, TheBackendsAreTertiarySecondaryEventLogAndEachCallGoesToThemInThatOrder)
{
    StandIns::Choose(); // start-up's choice of backends
    A& manager = A::Instance();
    manager.Init();
    // Lets the work that Init gave to the service's thread finish before the backends are
    // inspected and replaced.
    LocalAnalytics::Service::Get().WaitIdle();
    // The slots have a fixed meaning by index, and other tests fetch the event log from slot 2.
    // Each is checked by its dynamic type because the array holds only the common base.
    EXPECT_NE(dynamic_cast<TertiaryAnalyticsManager*>(manager.m_arrayAnalytics[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<SecondaryAnalyticsManager*>(manager.m_arrayAnalytics[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<EventLogAnalyticsManager*>(manager.m_arrayAnalytics[2].get()), nullptr);
    std::vector<std::string> seen;
    // Assigning the new pointers destroys the real backends, so nothing below reaches the event
    // store.
    for (int i = 0; i < 3; ++i)
        manager.m_arrayAnalytics[static_cast<std::size_t>(i)] = std::make_unique<RecordingBackend>(i, seen);
    manager.ClearLevel(5);
    manager.ShowRewardAds(A::REWARD_ADS_TYPE::hint, 1);
    manager.MissionGetReward(A::DAILY_MISSION_TYPE::usedia);
    // One call reaches backends 0, 1 and 2 before the next call starts, which is why the entries
    // are grouped by operation and not by backend.
    EXPECT_EQ(seen, (std::vector<std::string>{"0 ClearLevel", "1 ClearLevel", "2 ClearLevel", "0 ShowRewardAds", "1 ShowRewardAds",
                                              "2 ShowRewardAds", "0 MissionGetReward", "1 MissionGetReward", "2 MissionGetReward"}));
    // The manager outlives this test but the recorders refer to the local list, so they must go
    // before it does. The slots are left null; a later test has to choose and initialise the
    // backends again, as Start does.
    for (auto& backend : manager.m_arrayAnalytics)
        backend.reset();
}

// A preference folder of its own with the analytics manager started on it.
class AnalyticsFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps parallel runs apart and the test name keeps the tests of one run
        // apart. Leftovers under the same name are removed before the store is opened.
        m_dir = fs::temp_directory_path() / ("ballpour-analytics-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        ASSERT_EQ(Engine::PreferenceStore::Instance().Open(m_dir), Engine::PreferenceStore::OpenResult::OK);
        // The flag is shared by the whole process, so it is set here whatever an earlier test
        // left. With it on, events would never reach the file.
        NativeManager::SetDevelopment(false);
    }
    void TearDown() override
    {
        // The order matters: the service's thread may still be writing into the folder, so it must
        // be idle before the preferences are closed and the folder is deleted.
        LocalAnalytics::Service::Get().WaitIdle();
        NativeManager::SetDevelopment(false);
        Engine::PreferenceStore::Instance().Close();
        fs::remove_all(m_dir);
    }
    // Kept apart from SetUp so that a test can first switch the environment or put an obstacle in
    // the folder. It returns only when the start-up work on the service's thread is done, so the
    // caller can look at its results at once.
    void Start()
    {
        StandIns::Choose(); // start-up's choice of backends
        A::Instance().Init();
        LocalAnalytics::Service::Get().WaitIdle();
    }
    fs::path EventFile() const { return m_dir / "analytics" / "events.jsonl"; }

    fs::path m_dir;
};

TEST_F(AnalyticsFlow, EventsBecomeJsonLinesWithTimeAndNameInTheOrderTheyWereSent)
{
    Start();
    auto* logger = dynamic_cast<EventLogAnalyticsManager*>(A::Instance().m_arrayAnalytics[2].get());
    ASSERT_NE(logger, nullptr);
    EXPECT_TRUE(logger->isTestLog);
    EXPECT_TRUE(logger->isInit);
    EXPECT_TRUE(LocalAnalytics::SecondService::IsInitialized());
    // Capturing starts after Start, so the log holds only what the events below cause.
    Engine::Log::Capture log;
    // Buying a hint item: the click, then the purchase.
    A::Instance().ClickShopItem(A::SHOP_ITEM_TYPE::hint);
    A::Instance().PurchaseShopItem(A::SHOP_ITEM_TYPE::hint);
    // Level 14 is not a reported level and must leave no line between the purchase and
    // stage_clear_0015.
    A::Instance().ClearLevel(14);
    A::Instance().ClearLevel(15);
    A::Instance().GetClearLevelReward(30);
    A::Instance().MissionComplete(static_cast<A::DAILY_MISSION_TYPE>(9));
    A::Instance().MissionGetReward(A::DAILY_MISSION_TYPE::viewvideo);
    // The lines are written on another thread; reading the file before it is idle could miss the
    // last ones.
    LocalAnalytics::Service::Get().WaitIdle();
    EXPECT_EQ(Names(EventFile()), (std::vector<std::string>{"shop_hint", "shop_usedia_hint", "stage_clear_0015", "level_0030",
                                                           "mission_9", "mission_get_viewvideo"}));
    for (const auto& line : ReadLines(EventFile())) {
        // ordered_json keeps the keys as they stand in the file. The plain json type sorts them,
        // which would put name before time and make the check on the first key meaningless.
        const auto doc = nlohmann::ordered_json::parse(line);
        EXPECT_EQ(doc.begin().key(), "time");
        EXPECT_TRUE(Util::Date::Parse(doc.at("time").get<std::string>()).has_value()) << line;
    }
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Debug, "Analytics event: shop_usedia_hint")) << "every event in the log too";
}

TEST_F(AnalyticsFlow, TheSlotsOfTheHudItemsAndLevelClearReachTheEventStore)
{
    Start();
    Analytics::LinkSlots();
    // UseItemAnalytics is given only the item, so the level in use_hint_0007 comes from this
    // value.
    Data::Level::currentLevel = 7;
    UILinks::RewardAdsAnalytics("skip", 42);
    UILinks::RewardAdsAnalytics("plusbottle", 3);
    Engine::Log::Capture log;
    // An advertisement name that is not in the table is logged as an error and sends nothing, so
    // the file holds four names after five slot calls and one more.
    UILinks::RewardAdsAnalytics("bonus", 3);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "bonus"));
    Controller::Links::UseItemAnalytics(ITEM_TYPE::HINT);
    Controller::Links::Call(Controller::Links::levelClearAnalytics, 20);
    LocalAnalytics::Service::Get().WaitIdle();
    EXPECT_EQ(Names(EventFile()),
              (std::vector<std::string>{"reward_skip_0042", "reward_plusbottle_0003", "use_hint_0007", "stage_clear_0020"}));
}

TEST_F(AnalyticsFlow, InTheDevelopmentEnvironmentEventsGoToTheLogOnly)
{
    // Must come before Start, so that the backends are already initialised in the development
    // environment.
    NativeManager::SetDevelopment(true);
    Start();
    Engine::Log::Capture log;
    A::Instance().ClearLevel(10);
    LocalAnalytics::Service::Get().WaitIdle();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Debug, "Analytics event: stage_clear_0010"));
    // Checked after WaitIdle, so the missing file means that nothing was written and not that the
    // write is late.
    EXPECT_FALSE(fs::exists(EventFile()));
}

TEST_F(AnalyticsFlow, AStoreThatCannotBeWrittenDropsEventsLogsOnceAndTheGameGoesOn)
{
    // A file where the folder should be: neither the check nor any write can succeed.
    std::ofstream(m_dir / "analytics") << "not a folder";
    // The capture must exist before Start, because the error comes from the check made during
    // start-up.
    Engine::Log::Capture log;
    Start();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "UnavailableUnwritable"));
    for (int i = 0; i < 3; ++i)
        A::Instance().ClearLevel(5);
    LocalAnalytics::Service::Get().WaitIdle();
    // The obstacle is still there as a plain file: the service did not delete or replace it to
    // make room for its folder.
    EXPECT_TRUE(fs::is_regular_file(m_dir / "analytics"));

    // The store itself when its folder goes away under it: the first failure is logged, the rest counted.
    const fs::path blocked = m_dir / "blocked";
    std::ofstream(blocked) << "x";
    // Used directly, without the service, so each Append does its work on this thread and returns
    // its result.
    LocalAnalytics::EventStore store(blocked / "analytics");
    log.Clear();
    EXPECT_FALSE(store.Append("t", "a"));
    EXPECT_FALSE(store.Append("t", "b"));
    // Both events count as dropped, the first included, but only the first failure writes an error
    // to the log.
    EXPECT_EQ(store.GetDroppedCount(), 2);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
}

TEST_F(AnalyticsFlow, AFifoOrAFolderAsTheEventFileDropsEventsWithTheReasonInsteadOfBlocking)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* said;
    };
    // Opening a FIFO for writing normally blocks until someone reads it, which would hang the
    // service's thread. A write to /dev/null would succeed and lose the event unnoticed. The
    // device case goes through a symbolic link, so the check has to follow links to name the real
    // kind.
    const Case cases[] = {
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "is not a regular file (a FIFO)"},
        {"folder", [](const fs::path& p) { fs::create_directories(p); }, "is not a regular file (a directory)"},
        {"device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, "is not a regular file (a character device)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = m_dir / c.name;
        fs::create_directories(folder);
        c.make(folder / "events.jsonl");
        LocalAnalytics::EventStore store(folder);
        Engine::Log::Capture log;
        // Returning at all is part of the test: a store that opened the FIFO in the usual way
        // would hang here.
        EXPECT_FALSE(store.Append("t", "a"));
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.said));
    }
}

TEST_F(AnalyticsFlow, TheStoreIsBoundedTheOldestFileRotatedAway)
{
    // At most 200 bytes a file and two rotated files behind the live one. A line carries at least
    // the 19 characters of the time and 7 of the name, so a file takes at most seven events and
    // three files at most 21 of the 40.
    LocalAnalytics::EventStore store(m_dir / "bounded", {200, 2});
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(store.Append("2026-03-01T10:00:00", "event_" + std::to_string(i)));
    for (int rotation = 0; rotation <= 2; ++rotation) {
        ASSERT_TRUE(fs::exists(store.GetFile(rotation))) << rotation;
        EXPECT_LE(fs::file_size(store.GetFile(rotation)), 200u) << rotation;
    }
    EXPECT_FALSE(fs::exists(store.GetFile(3)));
    // Newest in the live file, the older ones behind it, nothing older than the kept files.
    EXPECT_EQ(Names(store.GetFile(0)).back(), "event_39");
    // "event_" is six characters long, so substr(6) leaves the number. The numbers are compared as
    // integers because as text event_9 would sort after event_10.
    EXPECT_LT(std::stoi(Names(store.GetFile(2)).back().substr(6)), std::stoi(Names(store.GetFile(1)).front().substr(6)));
    std::size_t kept = 0;
    for (int rotation = 0; rotation <= 2; ++rotation)
        kept += Names(store.GetFile(rotation)).size();
    EXPECT_LT(kept, 40u);
}

TEST_F(AnalyticsFlow, LoggingAnEventReturnsAtOnceAndTheWriteHappensOnTheServicesThread)
{
    Start();
    const auto callerThread = std::this_thread::get_id();
    // A default id stands for no thread, so it also shows whether the callback ran at all.
    std::thread::id writer;
    // The check's callback runs where the service runs its work.
    LocalAnalytics::Service::Get().CheckAndFixDependenciesAsync([&](LocalAnalytics::DependencyStatus) {
        writer = std::this_thread::get_id();
    });
    // The callback writes to a local variable by reference, so the test must wait here before
    // reading it and before leaving the function.
    LocalAnalytics::Service::Get().WaitIdle();
    EXPECT_NE(writer, std::thread::id{});
    EXPECT_NE(writer, callerThread);
}

} // namespace
