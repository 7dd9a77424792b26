// Building, resuming and closing the game in the in-game record.
#include "BoardText.h"
#include "data/save/SaveHolderIngame.h"
#include "data/save/SaveHolderLevel.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/board/BoardRules.h"
#include "game/level/ControllerIngame.h"
#include "data/runtime/DataLevel.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// Checks how the one in-game record, Save::Ingame::saveIngame, is filled, kept and closed.
// Controller::Ingame::SetData either resumes the game in that record or builds a new board from
// the current level's map, BoardRules then changes the record in place, and DeleteData closes it,
// its flag deciding whether the next SetData may bring the extra bottle back. The record, the
// level catalogue and the current level are static, so the tests that use them put them into a
// known state first.
struct BallsCase {
    std::vector<int32_t> row;
    int hide;
    std::string bottle;
};

class NewBalls : public testing::TestWithParam<BallsCase> {};

// Slots with an index below the hide count are hidden, whatever lies above them, and -1 stays
// empty. With {4, 4, -1, -1} and 2, slots 0 and 1 are hidden although slot 1 is the top ball; with
// {3, 3, 5, 1} and 2, slots 2 and 3 stay visible.
TEST_P(NewBalls, HiddenRuleLooksOnlyAtTheSlot)
{
    BottleData bottle(Controller::Ingame::GetNewBallDatas(GetParam().row, GetParam().hide));
    EXPECT_EQ(TestBoard::Describe({bottle})[0], GetParam().bottle);
}

INSTANTIATE_TEST_SUITE_P(Ingame, NewBalls, testing::Values(
    BallsCase{{3, 3, 5, 1}, 2, "3h 3h 5 1"},
    BallsCase{{4, 4, -1, -1}, 2, "4h 4h - -"},
    BallsCase{{-1, -1, -1, -1}, 3, "- - - -"},
    BallsCase{{2, 0, 1, 1}, 0, "2 0 1 1"},
    BallsCase{{2, 0, 1, 1}, 4, "2h 0h 1h 1h"}
));

class Ingame : public testing::Test {
protected:
    // The roots come first because the load looks for the maps there. The save list is cleared
    // before the load, not after it, because the catalogue keeps pointers into that list.
    void SetUp() override
    {
        Engine::Resources::SetRoots({std::string(BALLPOUR_FIXTURES_DIR) + "/maps/good"});
        Save::Level::saveLevels.clear();
        Data::Level::DataLoadLevel();
        Save::Ingame::saveIngame = SaveIngame{};
        Data::Level::currentLevel = 2;
    }
    SaveIngame& Record() { return Save::Ingame::saveIngame; }
    Lines Board() { return TestBoard::Describe(Record().m_listBottleData); }
};

TEST_F(Ingame, NewGameIsBuiltFromTheMap)
{
    Controller::Ingame::SetData();
    EXPECT_TRUE(Record().m_isPlaying);
    EXPECT_EQ(Record().m_level, 2);
    EXPECT_EQ(Board(), (Lines{"3h 3h 5 1", "4h 4h - -", "1h 5h 3 4", "5h 1h 3 4", "5h 1h - -", "- - - -"}));
    EXPECT_FALSE(Record().m_isAddBottle);
    for (const auto& bottle : Record().m_listBottleData)
        EXPECT_FALSE(bottle.m_isComplete);
}

TEST_F(Ingame, GameInProgressIsResumedUntouched)
{
    Controller::Ingame::SetData();
    BoardRules rules(Record());
    rules.AddBottle();
    // The top of bottle 0 is a single 1 above a 5, so exactly one ball goes to the empty bottle 5.
    // This leaves one entry in the history for the resume to keep.
    ASSERT_EQ(rules.MoveAnotherBottle(0, 5, true), 1);
    Record().m_playTime = 42.5f;
    const Lines board = Board();
    // A different current level shows that a resumed game keeps its own level: the record stays at
    // 2.
    Data::Level::currentLevel = 3;
    Controller::Ingame::SetData();
    EXPECT_EQ(Board(), board);
    EXPECT_EQ(Record().m_level, 2);
    EXPECT_EQ(Record().m_playTime, 42.5f);
    EXPECT_TRUE(Record().m_isAddBottle);
    EXPECT_EQ(Record().m_listMoveData.size(), 1u);
}

struct CloseCase {
    const char* name;
    bool usedExtraBottle;
    bool isReset;
    bool nextHasExtraBottle;
};

// Takes the parameter through WithParamInterface because Ingame already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class CloseGame : public Ingame, public testing::WithParamInterface<CloseCase> {};

TEST_P(CloseGame, NextGameHasTheExtraBottleOnlyAfterARestartThatUsedIt)
{
    Controller::Ingame::SetData();
    BoardRules rules(Record());
    if (GetParam().usedExtraBottle)
        rules.AddBottle();
    rules.MoveAnotherBottle(0, 5, true);
    int raised = 0;
    // Subscribed after AddBottle, so only what DeleteData and the following SetData raise is
    // counted: once for the pair, in all four cases.
    const auto handle = Controller::Ingame::m_eventChangeAddBottle.Add([&] { ++raised; });
    Controller::Ingame::DeleteData(GetParam().isReset);
    EXPECT_FALSE(Record().m_isPlaying);
    EXPECT_EQ(Record().m_isReset, GetParam().isReset);
    Controller::Ingame::SetData();
    // The event outlives this test while the handler refers to the local counter, so the handler
    // must be removed before the test ends.
    Controller::Ingame::m_eventChangeAddBottle.Remove(handle);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Record().m_isAddBottle, GetParam().nextHasExtraBottle);
    EXPECT_EQ(Record().m_listBottleData.size(), GetParam().nextHasExtraBottle ? 7u : 6u);
    EXPECT_TRUE(Record().m_listMoveData.empty());
    EXPECT_EQ(Record().m_playTime, 0.0f);
    EXPECT_EQ(Board()[0], "3h 3h 5 1");
}

INSTANTIATE_TEST_SUITE_P(Ingame, CloseGame, testing::Values(
    CloseCase{"RestartWithExtraBottle", true, true, true},
    CloseCase{"RestartWithout", false, true, false},
    CloseCase{"CompletionWithExtraBottle", true, false, false},
    CloseCase{"CompletionWithout", false, false, false}
), [](const auto& info) { return std::string(info.param.name); });

struct ResumeCase {
    int level;
    bool isPlaying;
    bool isAddBottle;
    bool staysPlaying;
};

class ResumeAtStart : public testing::TestWithParam<ResumeCase> {};

// A game dropped at the start loses only m_isPlaying; m_isAddBottle keeps its value. Level 2 is
// dropped even with the extra bottle, level 3 is kept with it, and a record that was not playing
// is not switched on.
TEST_P(ResumeAtStart, OnlyAGameWithTheExtraBottleAfterLevelTwoSurvives)
{
    Save::Ingame::saveIngame = SaveIngame{};
    Save::Ingame::saveIngame.m_level = GetParam().level;
    Save::Ingame::saveIngame.m_isPlaying = GetParam().isPlaying;
    Save::Ingame::saveIngame.m_isAddBottle = GetParam().isAddBottle;
    Controller::Ingame::CheckLoadPlayingGame();
    EXPECT_EQ(Save::Ingame::saveIngame.m_isPlaying, GetParam().staysPlaying);
    EXPECT_EQ(Save::Ingame::saveIngame.m_isAddBottle, GetParam().isAddBottle);
}

INSTANTIATE_TEST_SUITE_P(Ingame, ResumeAtStart, testing::Values(
    ResumeCase{3, true, true, true},
    ResumeCase{2, true, true, false},
    ResumeCase{3, true, false, false},
    ResumeCase{40, false, true, false},
    ResumeCase{40, true, true, true}
));

struct BrokenCase {
    const char* name;
    Lines board;
};

class BrokenResume : public Ingame, public testing::WithParamInterface<BrokenCase> {};

// The record claims a game in progress, so SetData has to look at the saved board itself. The
// broken boards have no or two bottles, so six bottles can only come from the map of level 2, and
// the made-up move must be gone with the old board.
TEST_P(BrokenResume, UnusableSavedBoardStartsANewGame)
{
    Record().m_isPlaying = true;
    Record().m_level = 2;
    Record().m_listBottleData = TestBoard::Make(GetParam().board);
    Record().m_listMoveData.push_back({0, 1, 1});
    Engine::Log::Capture log;
    Controller::Ingame::SetData();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "unusable board"));
    EXPECT_EQ(Board().size(), 6u);
    EXPECT_TRUE(Record().m_listMoveData.empty());
}

INSTANTIATE_TEST_SUITE_P(Ingame, BrokenResume, testing::Values(
    BrokenCase{"NoBottles", {}},
    BrokenCase{"GapBelowABall", {"1 - 1 -", "1 1 - -"}},
    BrokenCase{"AlreadyComplete", {"1 1 1 1", "- - - -"}},
    BrokenCase{"ColourOutOfRange", {"1 13 - -", "13 1 - -"}}
), [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ingame, LevelOutsideTheCatalogueStillGivesABoard)
{
    Data::Level::currentLevel = 50;
    Engine::Log::Capture log;
    Controller::Ingame::SetData();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Level 50"));
    EXPECT_FALSE(Record().m_listBottleData.empty());
    EXPECT_FALSE(BoardRules(Record()).IsComplete());
}

} // namespace
