// The reward controllers: pass milestones and their alert, the day's missions (drawing, counting,
// the fresh-completion alert, claiming), the daily free reward, and the day rollover that renews
// the daily records.
#include <set>
#include <utility>
#include <vector>

#include "ProfileFixture.h"
#include "data/controller/ControllerUser.h"
#include "startup/ControllerInit.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "features/dailyfree/ControllerDailyFree.h"
#include "features/dailymission/ControllerDailyMission.h"
#include "features/pass/ControllerPass.h"
#include "ui/UILinks.h"

namespace {

// Starts each test from a loaded profile with the reward links in place and swaps the analytics
// hooks for lambdas that append to vectors. A test calls the controllers and then compares those
// vectors to see which events were reported, in which order and with which values.
class RewardTest : public ProfileTest {
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        LoadProfile();
        Controller::LinkRewards();
        // The recorders are assigned after LinkRewards, so they are the last values these hooks
        // receive before the test body runs.
        Controller::Links::missionCompleteAnalytics = [this](int type) { completed.push_back(type); };
        Controller::Links::missionGetRewardAnalytics = [this](int type) { claimed.push_back(type); };
        Controller::Links::clearLevelRewardAnalytics = [this](int level) { freeRewardLevels.push_back(level); };
        UILinks::rewardAdsAnalytics = [this](std::string_view kind, int param) {
            rewardAds.emplace_back(std::string(kind), param);
        };
    }
    void TearDown() override
    {
        // The hooks are static while the lambdas capture this fixture object. Left in place they
        // would point to a destroyed test and write into dead vectors at the next event.
        Controller::Links::missionCompleteAnalytics = nullptr;
        Controller::Links::missionGetRewardAnalytics = nullptr;
        Controller::Links::clearLevelRewardAnalytics = nullptr;
        UILinks::rewardAdsAnalytics = nullptr;
        Controller::Links::checkPassAlert = nullptr;
        ProfileTest::TearDown();
    }

    // A catalogue of 105 levels without maps, the first `cleared` of them cleared.
    static void ClearUpTo(int cleared)
    {
        // Both loops are needed in this order: all 105 save records exist before the second loop
        // passes references to them, so no later growth of saveLevels can move a record that a
        // runtime level refers to. With cleared = 9, levels 1 to 9 are COMPLETE, level 10 is OPEN
        // and 11 to 105 are CLOSE.
        Save::Level::saveLevels.clear();
        Data::Level::levelDatas.clear();
        for (int level = 1; level <= 105; ++level)
            Save::Level::GetSaveLevel(level).state =
                level <= cleared ? LOCK_STATE::COMPLETE : (level == cleared + 1 ? LOCK_STATE::OPEN : LOCK_STATE::CLOSE);
        for (int level = 1; level <= 105; ++level)
            Data::Level::levelDatas.emplace_back(level, Save::Level::saveLevels[static_cast<std::size_t>(level - 1)]);
    }
    // Seven mission kinds, one row each, targets 3 except USE_GEM 30.
    static void UseSevenKindTable()
    {
        // Replaces the fixture's table. The reward is 10 * (kind + 1), so kind 0 pays 10 and kind
        // 6 pays 70, which gives each kind its own amount.
        auto& rows = Table::DailyMission::tableDailyMissions;
        rows.clear();
        for (int kind = 0; kind <= 6; ++kind)
            rows.push_back({kind, kind == 6 ? 30 : 3, 10 * (kind + 1), "Mission" + std::to_string(kind)});
    }
    static std::vector<int> DrawnKinds()
    {
        // Lists the kinds in the order of dailyMissionDatas, keeping repeats, so a caller can
        // detect a kind drawn twice.
        std::vector<int> kinds;
        for (const DailyMissionData& mission : Data::DailyMission::dailyMissionDatas)
            kinds.push_back(mission.index);
        return kinds;
    }

    // Filled by the hooks: mission kinds completed, mission kinds claimed, and milestone levels
    // whose free reward was taken.
    std::vector<int> completed, claimed, freeRewardLevels;
    // Pairs of the reward's name and its number. The number is a level for pass rewards and a gem
    // amount for the daily free reward.
    std::vector<std::pair<std::string, int>> rewardAds;
};

TEST_F(RewardTest, PassMilestonesEveryGapWithTheAlertOnlyForWaitingFreeRewards)
{
    // 105 levels with a gap of 10: ten milestones at 10 … 100.
    ASSERT_EQ(Data::Pass::passDatas.size(), 10u);
    EXPECT_EQ(Data::Pass::passDatas.front().level, 10);
    EXPECT_EQ(Data::Pass::passDatas.back().level, 100);

    int events = 0;
    // The lambda refers to the local counter, so the handle has to be removed before this function
    // returns.
    const auto handle = Controller::Pass::m_eventChangePass.Add([&] { ++events; });
    // Nine cleared levels stop one short of the first milestone at 10, so no reward is waiting.
    ClearUpTo(9);
    Controller::Pass::CheckAlert();
    EXPECT_FALSE(Data::Pass::enableAlert);
    EXPECT_EQ(events, 1) << "the alert event is raised even when nothing changed";

    // Twenty-five cleared levels reach the milestones at 10 and 20 but not the one at 30. Two free
    // rewards wait, and the third milestone stays out of reach for the checks below.
    ClearUpTo(25);
    Controller::Pass::CheckAlert();
    EXPECT_TRUE(Data::Pass::enableAlert);

    PassData& first = Data::Pass::passDatas[0];
    PassData& second = Data::Pass::passDatas[1];
    PassData& third = Data::Pass::passDatas[2];
    // The second argument chooses the track: true takes the free reward, false the premium one.
    // The alert goes off once both reachable free rewards are gone, although both premium ones are
    // still open.
    Controller::Pass::GetReward(first, true);
    Controller::Pass::GetReward(second, true);
    EXPECT_FALSE(Data::Pass::enableAlert) << "advertisement rewards still open never raise the alert";
    EXPECT_EQ(Save::UserData::userSave.prevGem, 10);
    EXPECT_EQ(Save::UserData::userSave.gem, 0) << "pass gems wait for the gem effect";
    EXPECT_EQ(freeRewardLevels, (std::vector<int>{10, 20}));

    // Claimed twice, or not reached: only the alert is recomputed.
    Controller::Pass::GetReward(first, true);
    // The third milestone is at level 30 and only 25 levels are cleared, so both tracks are
    // refused and neither flag is set.
    Controller::Pass::GetReward(third, true);
    Controller::Pass::GetReward(third, false);
    EXPECT_EQ(Save::UserData::userSave.prevGem, 10);
    EXPECT_FALSE(third.saveData->getFree || third.saveData->getPremium);

    // The premium claim adds 15 to the 10 pending gems, giving 25, and reports the milestone's
    // level 20 rather than the amount paid.
    Controller::Pass::GetReward(second, false);
    EXPECT_TRUE(second.saveData->getPremium);
    EXPECT_EQ(Save::UserData::userSave.prevGem, 25);
    EXPECT_EQ(rewardAds, (std::vector<std::pair<std::string, int>>{{"level", 20}}));
    Controller::Pass::m_eventChangePass.Remove(handle);
}

TEST_F(RewardTest, FiveDistinctRowsAreDrawnEachDayEveryRowAlike)
{
    UseSevenKindTable();
    std::set<int> everDrawn;
    // Fixed seeds make the run repeatable. Two of seven kinds are left out of each draw, so over
    // 200 even draws a kind that never appears points to a biased choice and not to chance.
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        Engine::Random::Seed(seed);
        Controller::DailyMission::SetNewDate();
        const std::vector<int> kinds = DrawnKinds();
        ASSERT_EQ(kinds.size(), 5u);
        // A set drops repeats, so five entries here mean that no kind was drawn twice on the same
        // day.
        EXPECT_EQ(std::set<int>(kinds.begin(), kinds.end()).size(), 5u) << "seed " << seed;
        // The saved list is replaced and not extended: it still holds five records after many
        // draws.
        EXPECT_EQ(Save::DailyMission::saveDailyMissions.size(), 5u);
        everDrawn.insert(kinds.begin(), kinds.end());
    }
    EXPECT_EQ(everDrawn.size(), 7u);
}

TEST_F(RewardTest, BadMissionTablesDrawWhatIsValidAndSayWhy)
{
    struct Case {
        std::vector<TableDailyMission> rows;
        std::size_t drawn;
    };
    // Fewer than five usable rows means that all usable ones are drawn. In the second case the
    // targets 0 and -4 are discarded, leaving 4 of 6 rows. In the third, kind 9 is unknown,
    // leaving 1. The first case has only good rows but still logs an error, because three are too
    // few.
    const Case cases[] = {
        {{{0, 3, 10, "a"}, {1, 3, 10, "b"}, {2, 3, 10, "c"}}, 3},
        {{{0, 0, 10, "a"}, {1, 3, 10, "b"}, {2, -4, 10, "c"}, {3, 1, 1, "d"}, {4, 1, 1, "e"}, {5, 1, 1, "f"}}, 4},
        {{{9, 3, 10, "unknown kind"}, {0, 3, 10, "a"}}, 1},
        {{}, 0},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so an error logged by an earlier case cannot satisfy a
        // later one.
        Engine::Log::Capture log;
        Table::DailyMission::tableDailyMissions = c.rows;
        Controller::DailyMission::SetNewDate();
        EXPECT_EQ(Data::DailyMission::dailyMissionDatas.size(), c.drawn);
        for (const DailyMissionData& mission : Data::DailyMission::dailyMissionDatas)
            EXPECT_GE(mission.target, 1);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "dailyMission"));
    }
}

TEST_F(RewardTest, CountingCompletesAtTheTargetAndTheAlertAnnouncesOnlyAFreshCompletion)
{
    UseSevenKindTable();
    Table::DailyMission::tableDailyMissions.resize(7);
    // Draw until USE_GEM and LEVEL_CLEAR are both among today's missions.
    for (std::uint64_t seed = 1;; ++seed) {
        // Five of seven kinds are drawn, so 10 of the 21 possible sets hold both wanted kinds and
        // a few seeds are enough. The limit of 500 turns an endless search into a failure.
        Engine::Random::Seed(seed);
        Controller::DailyMission::SetNewDate();
        if (Data::DailyMission::GetDailyMissionData(DAILY_MISSION_TYPE::USE_GEM) &&
            Data::DailyMission::GetDailyMissionData(DAILY_MISSION_TYPE::LEVEL_CLEAR))
            break;
        ASSERT_LT(seed, 500u);
    }
    // These references point into dailyMissionDatas, so the test must not call SetNewDate again
    // after this line.
    DailyMissionData& gem = *Data::DailyMission::GetDailyMissionData(DAILY_MISSION_TYPE::USE_GEM);
    DailyMissionData& clear = *Data::DailyMission::GetDailyMissionData(DAILY_MISSION_TYPE::LEVEL_CLEAR);
    EXPECT_FALSE(Controller::DailyMission::GetMissionReward(gem)) << "nothing to claim yet";

    // Spending 50 gems against a target of 30: 30/30 and complete in the same step.
    Save::UserData::userSave.gem = 100;
    // Spending through User::AddGem feeds the USE_GEM mission. The 50 spent are capped at the
    // target of 30, and the completion is reported once with kind 6.
    Controller::User::AddGem(-50);
    EXPECT_EQ(gem.saveData->complete, 30);
    EXPECT_EQ(gem.saveData->state, LOCK_STATE::OPEN);
    EXPECT_TRUE(Data::DailyMission::enableAlert);
    EXPECT_EQ(completed, (std::vector<int>{6}));

    // The next count that completes nothing switches the alert off; the reward still waits.
    Controller::DailyMission::AddMissionCount(DAILY_MISSION_TYPE::LEVEL_CLEAR, 1);
    EXPECT_FALSE(Data::DailyMission::enableAlert);
    EXPECT_EQ(gem.saveData->state, LOCK_STATE::OPEN);

    // Claiming: pending gems, claimed state, false the second time; counting stays at the target.
    EXPECT_TRUE(Controller::DailyMission::GetMissionReward(gem));
    EXPECT_EQ(gem.saveData->state, LOCK_STATE::COMPLETE);
    EXPECT_EQ(Save::UserData::userSave.prevGem, gem.reward);
    EXPECT_FALSE(Controller::DailyMission::GetMissionReward(gem));
    EXPECT_EQ(Save::UserData::userSave.prevGem, gem.reward);
    EXPECT_EQ(claimed, (std::vector<int>{6}));
    // Further spending must neither raise the count above 30 nor move a claimed mission back to
    // OPEN.
    Controller::User::AddGem(-10);
    EXPECT_EQ(gem.saveData->complete, 30);
    EXPECT_EQ(gem.saveData->state, LOCK_STATE::COMPLETE);

    // With the 1 counted earlier this makes 3, exactly the target, so a second fresh completion
    // switches the alert on again.
    Controller::DailyMission::AddMissionCount(DAILY_MISSION_TYPE::LEVEL_CLEAR, 2);
    EXPECT_EQ(clear.saveData->complete, 3);
    EXPECT_TRUE(Data::DailyMission::enableAlert);
}

TEST_F(RewardTest, DailyFreePaysTheRowsInOrderThreeTimesADay)
{
    Controller::DailyFree::Init();
    EXPECT_TRUE(Data::DailyFree::enableAlert);
    // The sum of the three table rows: 10 + 20 + 30.
    EXPECT_EQ(Data::DailyFree::GetTotalDailyFreeReward(), 60);
    // The number of rewards already taken today selects the next row, so counts 0, 1 and 2 pay 10,
    // 20 and 30.
    for (int paid : {10, 20, 30}) {
        ASSERT_TRUE(Controller::DailyFree::IsRewardLeft());
        Controller::DailyFree::GetReward();
        EXPECT_EQ(Data::DailyFree::currentReward, paid);
    }
    EXPECT_EQ(Save::UserData::userSave.prevGem, 60);
    EXPECT_EQ(Save::DailyFree::saveDailyFree.rewardCount, 3);
    EXPECT_FALSE(Data::DailyFree::enableAlert);
    EXPECT_FALSE(Controller::DailyFree::IsRewardLeft());
    Controller::DailyFree::GetReward();
    EXPECT_EQ(Save::UserData::userSave.prevGem, 60) << "a fourth reward is never paid";
    EXPECT_EQ(rewardAds, (std::vector<std::pair<std::string, int>>{{"daily_dia", 10}, {"daily_dia", 20}, {"daily_dia", 30}}));
}

TEST_F(RewardTest, MidnightInAHalfHourZoneRenewsTheDailyRecordsOnce)
{
    UseSevenKindTable();
    // India, +05:30: the day is 2026-03-10 until 23:59:59 local.
    SetClock(2026, 3, 10, 23, 59, 59, 330);
    // Makes 10 March the stored day and draws its missions. Without this first call there would be
    // no mission to count below.
    Controller::User::CheckNewDate();
    Controller::DailyFree::GetReward();
    // A single count stays under both targets in the table, 3 and 30, so the record shows progress
    // without completing.
    Controller::DailyMission::AddMissionCount(static_cast<DAILY_MISSION_TYPE>(DrawnKinds().front()), 1);
    Controller::User::CheckNewDate();
    EXPECT_EQ(Save::DailyFree::saveDailyFree.rewardCount, 1) << "still the same day";
    EXPECT_EQ(Data::DailyMission::dailyMissionDatas.front().saveData->complete, 1);

    int freeEvents = 0;
    const auto handle = Controller::DailyFree::m_eventChangeDailyFree.Add([&] { ++freeEvents; });
    // One second later in local time. In UTC the step is from 18:29:59 to 18:30:00 on 10 March, so
    // a day taken from UTC, or an offset cut to whole hours, would miss the change.
    SetClock(2026, 3, 11, 0, 0, 0, 330);
    Controller::User::CheckNewDate();
    EXPECT_EQ(Save::DailyFree::saveDailyFree.rewardCount, 0);
    EXPECT_TRUE(Data::DailyFree::enableAlert);
    EXPECT_GE(freeEvents, 1) << "the title's alert hears the new day";
    for (const DailyMissionData& mission : Data::DailyMission::dailyMissionDatas)
        EXPECT_EQ(mission.saveData->complete, 0);

    // The player sets the clock back to the previous evening: no second set of rewards that
    // evening. The stored day, later than that evening, becomes that evening's day, so that a
    // clock which was wrong before never locks the days after it: the next morning is a new day.
    Controller::DailyFree::GetReward();
    // The reward taken just before leaves the count at 1, so a wrong renewal would show up as 0.
    SetClock(2026, 3, 10, 22, 0, 0, 330);
    Controller::User::CheckNewDate();
    EXPECT_EQ(Save::DailyFree::saveDailyFree.rewardCount, 1);
    EXPECT_EQ(Save::UserData::userSave.lastLoginDate, Util::DateTime::FromLocal(2026, 3, 10));
    SetClock(2026, 3, 11, 9, 0, 0, 330);
    Controller::User::CheckNewDate();
    EXPECT_EQ(Save::DailyFree::saveDailyFree.rewardCount, 0);
    Controller::DailyFree::m_eventChangeDailyFree.Remove(handle);
}

} // namespace
