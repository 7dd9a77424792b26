// The game service as the player meets it: the rank button's sign-in and leaderboard, a cancelled
// or failing sign-in, the achievements and score of a first clear, the re-check at start, and an
// answer that comes after its caller is gone.
#include <algorithm>

#include "ServiceFlowFixture.h"
#include "data/runtime/Data.h"
#include "data/save/Save.h"
#include "data/controller/ControllerLevel.h"
#include "data/runtime/DataLevel.h"
#include "ui/UILinks.h"

namespace {

using LocalGameService::Panel;
using LocalGameService::Service;
using Lang = TranslateManager::LANGUAGE_TYPE;

// Ids come in the order the snapshot holds them. The first-clear test relies on that: it takes
// whatever lies past the earlier count as newly unlocked.
std::vector<std::string> UnlockedIds()
{
    std::vector<std::string> ids;
    for (const auto& a : Service::Get().GetSnapshot().achievements)
        ids.push_back(a.id);
    return ids;
}

// The ids of the table's achievements up to that level, in table order.
std::vector<std::string> IdsUpTo(int level)
{
    // The level bound is inclusive, and table order matters to callers, since they compare the
    // whole vector with == and not as a set.
    std::vector<std::string> ids;
    for (const auto& a : Data::Achievement::achievementGameServiceDatas)
        if (a.level <= level)
            ids.push_back(a.GetID());
    return ids;
}

// Null means the snapshot has no entry under the table's leaderboard id, so callers check for it
// before reading rows. The rows are copied into a static because the snapshot itself is a local
// that ends with the call.
const std::vector<LocalGameService::Score>* Board()
{
    static std::vector<LocalGameService::Score> scores;
    const auto data = Service::Get().GetSnapshot();
    auto it = data.leaderboards.find(Data::Achievement::GetLeaderboardID());
    if (it == data.leaderboards.end())
        return nullptr;
    scores = it->second;
    return &scores;
}

// One full pass per language: sign-in from the rank button, the board opening by itself
// afterwards, a reported score, a direct reopening and the achievements list.
TEST_F(ServiceFlow, TheRankButtonSignsInFirstThenShowsTheLeaderboardWithThePlayersRowMarked)
{
    const struct {
        Lang language;
        const char* name;
    } languages[] = {{Lang::EN, "en"}, {Lang::KO, "ko"}, {Lang::AR, "ar"}, {Lang::TH, "th"}};
    for (const auto& language : languages) {
        SCOPED_TRACE(language.name);
        // The sign-in outlives a start, so without emptying the folder the second language would
        // begin signed in and the card expected below would not come up.
        std::filesystem::remove_all(Prefs());
        Launch("a", language.language);
        ASSERT_TRUE(UILinks::showLeaderboard) << "the title's rank button has its owner";
        EXPECT_FALSE(GameServiceManager::Instance().IsLogin());

        UILinks::showLeaderboard();
        harness->Frames(2);
        ASSERT_EQ(OpenPanel(), Panel::SIGN_IN);
        EXPECT_TRUE(harness->IsActive("m_btnSignIn"));
        EXPECT_TRUE(harness->IsActive("m_btnCancel"));
        Shot(std::string("signin-") + language.name);
        ASSERT_TRUE(harness->Tap("m_btnSignIn"));
        // Nothing is tapped after this wait: the rank request made before the sign-in carries on
        // and opens the board once the answer is in.
        harness->Seconds(1.5);
        EXPECT_TRUE(GameServiceManager::Instance().IsLogin());
        EXPECT_TRUE(GameServiceManager::Instance().GetSaveDataValid().isValid) << "the sign-in opened the slot";
        ASSERT_EQ(OpenPanel(), Panel::LEADERBOARD);
        EXPECT_TRUE(harness->IsActive("m_objLeaderboard"));

        // A score of the player's: on the board, best first, the player's row marked.
        GameServiceManager::Instance().ReportLeaderboard(60, Data::Achievement::GetLeaderboardID());
        harness->Seconds(1);
        ASSERT_TRUE(harness->Tap("m_btnCloseLeaderboard"));
        EXPECT_FALSE(OpenPanel());
        UILinks::showLeaderboard();
        // The board comes with the service's answer, after the scores reported before it.
        harness->Seconds(0.5);
        ASSERT_EQ(OpenPanel(), Panel::LEADERBOARD) << "signed in: straight to the board";
        const auto& rows = Screen().GetLeaderboardRows();
        ASSERT_FALSE(rows.empty());
        // Values are text and are compared as numbers, since as text "9" would rank above "60".
        // The strict > lets equal scores stand side by side: 90, 60, 60 passes and 60, 90 fails.
        EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(),
                                   [](const auto& a, const auto& b) { return std::stoll(a.value) > std::stoll(b.value); }));
        // Exactly one marked row makes the search below unambiguous: the row it finds must be the
        // player's.
        EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r.marked; }), 1);
        const auto mine = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.marked; });
        ASSERT_NE(mine, rows.end());
        EXPECT_EQ(mine->value, "60");
        Shot(std::string("leaderboard-") + language.name);
        harness->Frames(2);
        ASSERT_TRUE(harness->Tap("m_btnCloseLeaderboard"));

        GameServiceManager::Instance().ShowAchievement();
        harness->Seconds(0.5);
        ASSERT_EQ(OpenPanel(), Panel::ACHIEVEMENTS);
        // The list has a row for every table entry, not just unlocked ones; no level has been
        // cleared in this run.
        EXPECT_EQ(Screen().GetAchievementRows().size(), Data::Achievement::achievementGameServiceDatas.size());
        Shot(std::string("achievements-") + language.name);
        harness->Frames(2);
        ASSERT_TRUE(harness->Tap("m_btnCloseAchievements"));
    }
}

// Three ways out of the card without a sign-in, each from an emptied folder. All must end alike:
// one false result, no open slot and no panel left.
TEST_F(ServiceFlow, ACancelledOrFailingSignInShowsNothingAndStaysSignedOut)
{
    struct Case {
        const char* name;
        bool fail;
        const char* tap;
    };
    // A null tap stands for the back key. Only the case that presses the sign-in button sets the
    // fail flag, so in the other two the false result comes from the player's own action.
    const Case cases[] = {{"cancelled", false, "m_btnCancel"}, {"failing", true, "m_btnSignIn"}, {"back key", false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Prefs());
        Launch();
        Configure({0.3, c.fail, false});
        int results = 0;
        // Starts as true so that the false checked below can only have come from the callback.
        bool result = true;
        GameServiceManager::Instance().Login([&](bool ok) {
            ++results;
            result = ok;
        });
        harness->Frames(2);
        ASSERT_EQ(OpenPanel(), Panel::SIGN_IN);
        if (c.tap)
            ASSERT_TRUE(harness->Tap(c.tap));
        else
            Engine::Input::BackKey().Invoke();
        // Waiting on past the card's closing gives a second, late callback the chance to be
        // counted. The lambda holds references to this round's locals, so its answer has to arrive
        // within the round.
        harness->Seconds(1.5);
        EXPECT_EQ(results, 1) << "the result is reported once";
        EXPECT_FALSE(result);
        EXPECT_FALSE(GameServiceManager::Instance().IsLogin());
        EXPECT_FALSE(GameServiceManager::Instance().GetSaveDataValid().isValid);
        EXPECT_FALSE(OpenPanel()) << "no leaderboard, no card";

        // The rank button the same way: nothing after the card.
        UILinks::showLeaderboard();
        harness->Frames(2);
        // The card has to be there again for this tap to succeed: a refused sign-in is not
        // remembered as an answer, and the next request asks anew.
        ASSERT_TRUE(harness->Tap("m_btnCancel"));
        harness->Seconds(1.5);
        EXPECT_FALSE(OpenPanel());
    }
}

// Levels 1 to 9 are complete and 10 is merely open, which makes the first ClearLevel a first clear
// and the second a replay.
TEST_F(ServiceFlow, AFirstClearWhileSignedInReportsItsAchievementAndScoreAndAReplaySendsNothing)
{
    Launch();
    SignIn();
    // States are written straight into the save data, so these nine levels never pass through
    // ClearLevel and its reports.
    for (int level = 1; level <= 9; ++level)
        Data::Level::GetLevelData(level)->saveData->state = LOCK_STATE::COMPLETE;
    Data::Level::GetLevelData(10)->saveData->state = LOCK_STATE::OPEN;
    // Taken after the sign-in, so anything unlocked by signing in is not counted as an effect of
    // the clear.
    const auto before = UnlockedIds();

    Controller::Level::SetLevel(10);
    Controller::Level::ClearLevel(false, 30, 12);
    harness->Seconds(1);
    auto unlocked = UnlockedIds();
    // Keeps the tail past the old count: with 2 ids before and 4 now, the last 2 are the new ones.
    std::vector<std::string> added(unlocked.begin() + static_cast<long>(before.size()), unlocked.end());
    const auto ten = std::find_if(Data::Achievement::achievementGameServiceDatas.begin(),
                                  Data::Achievement::achievementGameServiceDatas.end(), [](const auto& a) { return a.level == 10; });
    ASSERT_NE(ten, Data::Achievement::achievementGameServiceDatas.end());
    EXPECT_NE(std::find(added.begin(), added.end(), ten->GetID()), added.end()) << "the level-10 achievement";
    ASSERT_NE(Board(), nullptr);
    const auto& mine = std::find_if(Board()->begin(), Board()->end(), [](const auto& s) { return s.playerId.starts_with("local-") && !s.playerId.starts_with("local-standin"); });
    ASSERT_NE(mine, Board()->end());
    // The score is the number of the level cleared, not the 30 or 12 passed to ClearLevel.
    EXPECT_EQ(mine->score, 10);

    // Again: no first clear, nothing new (the score of level 11 would show a send).
    const auto store = Service::Get().GetSnapshot();
    Controller::Level::SetLevel(10);
    Controller::Level::ClearLevel(false, 20, 12);
    harness->Seconds(1);
    EXPECT_EQ(UnlockedIds().size(), store.achievements.size());
    EXPECT_EQ(Service::Get().GetSnapshot().leaderboards, store.leaderboards) << "no score sent";
}

// Signed out, the two kinds of report part ways: a score leaves no trace on the board, while
// achievements are queued and unlocked by the later sign-in.
TEST_F(ServiceFlow, ScoresAreNotSentSignedOutButAchievementsWaitForTheNextSignIn)
{
    Launch();
    for (int level = 1; level <= 4; ++level)
        Data::Level::GetLevelData(level)->saveData->state = LOCK_STATE::COMPLETE;
    Data::Level::GetLevelData(5)->saveData->state = LOCK_STATE::OPEN;
    Controller::Level::SetLevel(5);
    Controller::Level::ClearLevel(false, 30, 12);
    harness->Seconds(1);
    EXPECT_TRUE(Service::Get().GetSnapshot().leaderboards.empty()) << "no score while signed out";
    EXPECT_TRUE(UnlockedIds().empty());
    const auto pending = Service::Get().GetSnapshot().pendingAchievements;
    // Vector equality also checks that the queue holds no id twice, although both the start and
    // the clear report to it.
    EXPECT_EQ(pending, IdsUpTo(5)) << "kept for the next sign-in";
    SignIn();
    EXPECT_EQ(UnlockedIds(), IdsUpTo(5));
    EXPECT_TRUE(Service::Get().GetSnapshot().pendingAchievements.empty());
}

TEST_F(ServiceFlow, EveryStartReportsTheAchievementsUpToTheLastClearedLevelAgain)
{
    Launch();
    for (int level = 1; level <= 120; ++level)
        Data::Level::GetLevelData(level)->saveData->state = LOCK_STATE::COMPLETE;
    // The later launches read their levels from the save, so the 120 states have to be written out
    // first.
    Save::SaveData();
    EXPECT_TRUE(Service::Get().GetSnapshot().pendingAchievements == IdsUpTo(1)) << "a new player: level 1 counts as the last";

    // Two later starts, never signed in: the same reports, kept once each.
    for (int start = 0; start < 2; ++start) {
        // The second start is the real test of repetition: the queue must still hold 12 ids and
        // not 24.
        Launch();
        harness->Seconds(1);
        EXPECT_EQ(Service::Get().GetSnapshot().pendingAchievements, IdsUpTo(120)) << "start " << start;
    }
    SignIn();
    EXPECT_EQ(UnlockedIds(), IdsUpTo(120));
    EXPECT_EQ(IdsUpTo(120).size(), 12u) << "5, 10 … 100 and 120 of the table";
}

// The implementation is destroyed between the tap and the answer. The callback must then not run
// at all, not even with false.
TEST_F(ServiceFlow, AnAnswerAfterItsCallerIsGoneIsDropped)
{
    Launch();
    int called = 0;
    GameServiceManager::Instance().Login([&](bool) { ++called; });
    harness->Frames(2);
    ASSERT_TRUE(harness->Tap("m_btnSignIn"));
    // The implementation the request came from goes before the answer.
    GameServiceManager::Instance().gameService.reset();
    harness->Seconds(1.5);
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(GameServiceManager::Instance().IsLogin());
    // The scene went too: a new launch on the same folder runs on.
    Launch();
    // Signing in again shows that a launch gives the manager a working implementation after the
    // reset.
    SignIn();
}

} // namespace
