// Pours: how many balls move, which hidden balls show, what is recorded.
#include "BoardText.h"
#include "game/board/BoardQueries.h"
#include "game/board/BoardRules.h"

#include <gtest/gtest.h>

namespace {

// moved is the number of balls that really change bottles, which may be fewer than the run when
// the target is short of room.
struct PourCase {
    const char* name;
    std::vector<std::string> before;
    int from;
    int to;
    int32_t moved; // 0: the pour test fails and nothing changes
    std::vector<std::string> after;
};

class PourTable : public testing::TestWithParam<PourCase> {};

// Runs one pour to its end and checks all that it touches: the return value, both bottles, the
// history and the balls' own slot numbers.
TEST_P(PourTable, MovesRevealsAndRecords)
{
    const PourCase& c = GetParam();
    SaveIngame record;
    record.m_listBottleData = TestBoard::Make(c.before);
    BoardRules rules(record);
    // Asked before the pour, because the pour changes the board that the answer depends on.
    EXPECT_EQ(rules.IsEnableMove(c.from, c.to), c.moved > 0);
    EXPECT_EQ(rules.MoveAnotherBottle(c.from, c.to, true), c.moved);
    EXPECT_EQ(TestBoard::Describe(record.m_listBottleData), c.after);
    if (c.moved > 0) {
        ASSERT_EQ(record.m_listMoveData.size(), 1u);
        // One pour makes one entry, however many balls it moves, and the entry holds the actual
        // number, such as 1 when a run of three meets one free slot.
        EXPECT_EQ(record.m_listMoveData[0], MoveData(c.from, c.to, c.moved));
    } else {
        EXPECT_TRUE(record.m_listMoveData.empty());
    }
    // Every ball's index is the slot it sits in.
    for (const auto& bottle : record.m_listBottleData) {
        for (int i = 0; i < kBottleCapacity; ++i) {
            if (bottle.m_arrayBall[i]) {
                EXPECT_EQ(bottle.m_arrayBall[i]->index, i);
            }
        }
    }
}

// In RunOfThreeIntoEmpty the three 1s leave "4h 1 1 1" and the 4 below them becomes the top, so it
// is revealed. RunOfThreeOneFreeSlot stops after one ball as the target is full, leaving two 1s
// behind. Refused pours keep both bottles as they were and record nothing.
INSTANTIATE_TEST_SUITE_P(Board, PourTable, testing::Values(
    PourCase{"RunOfThreeIntoEmpty", {"4h 1 1 1", "- - - -"}, 0, 1, 3, {"4 - - -", "1 1 1 -"}},
    PourCase{"RunOfThreeOneFreeSlot", {"4 1 1 1", "2 2 1 -"}, 0, 1, 1, {"4 1 1 -", "2 2 1 1"}},
    PourCase{"TargetFull", {"1 - - -", "2 2 2 1"}, 0, 1, 0, {"1 - - -", "2 2 2 1"}},
    PourCase{"TargetOtherColour", {"1 - - -", "2 2 - -"}, 0, 1, 0, {"1 - - -", "2 2 - -"}},
    PourCase{"EmptySource", {"- - - -", "2 - - -"}, 0, 1, 0, {"- - - -", "2 - - -"}},
    PourCase{"SameBottle", {"1 1 - -", "- - - -"}, 0, 0, 0, {"1 1 - -", "- - - -"}},
    // The second ball shows as the first leaves, then goes along.
    PourCase{"HiddenSecondOfSameColour", {"4h 3h 3 -", "- - - -"}, 0, 1, 2, {"4 - - -", "3 3 - -"}},
    PourCase{"HiddenSecondOfOtherColour", {"3h 4h 5 -", "- - - -"}, 0, 1, 1, {"3h 4 - -", "5 - - -"}},
    // A hidden ball exposed by the second or later ball goes along still hidden.
    PourCase{"LowestOfRunHidden", {"2h 1h 1 1", "- - - -"}, 0, 1, 3, {"2 - - -", "1 1 1h -"}},
    PourCase{"HiddenStaysHiddenWhenNotExposed", {"2h 2h 1 1", "1 - - -"}, 0, 1, 2, {"2h 2 - -", "1 1 1 -"}},
    // The target's hidden top takes part in the test like a visible ball.
    PourCase{"OntoHiddenTopOfSameColour", {"6 - - -", "1h 6h - -"}, 0, 1, 1, {"- - - -", "1h 6h 6 -"}},
    // A bottle made complete by the pour has every ball shown.
    PourCase{"CompletionRevealsAll", {"1 - - -", "1h 1h 1 -"}, 0, 1, 1, {"- - - -", "1 1 1 1"}}
), [](const auto& info) { return std::string(info.param.name); });

// complete is the expected answer for the whole board, not for a single bottle.
struct CompleteCase {
    const char* name;
    std::vector<std::string> board;
    bool complete;
};

class CompleteTable : public testing::TestWithParam<CompleteCase> {};

// CheckBottleComplete runs first because IsComplete is asked about the state of the bottles that
// it refreshes.
TEST_P(CompleteTable, LevelCompleteTest)
{
    SaveIngame record;
    record.m_listBottleData = TestBoard::Make(GetParam().board);
    BoardRules rules(record);
    rules.CheckBottleComplete(false);
    EXPECT_EQ(rules.IsComplete(), GetParam().complete);
}

// Each bottle must be empty or full of one colour; hidden balls count by their colour. In
// ThreeOfOneColour all four 1s are present but spread over two bottles, so the level is not
// finished. A board with no bottles passes, having none that fails.
INSTANTIATE_TEST_SUITE_P(Board, CompleteTable, testing::Values(
    CompleteCase{"NoBottles", {}, true},
    CompleteCase{"CompleteAndEmpties", {"1 1 1 1", "- - - -", "2h 2h 2 2", "- - - -"}, true},
    CompleteCase{"ThreeOfOneColour", {"1 1 1 -", "1 - - -"}, false},
    CompleteCase{"MixedFullBottle", {"1 1 1 2", "2 2 2 1"}, false}
), [](const auto& info) { return std::string(info.param.name); });

// Both flags are first set against what the slots say, so the results can come only from the
// check: bottle 0 turns true again and bottle 1 is left alone.
TEST(Board, CompletionFlagIsKeptForEmptyBottlesAndRecomputedOtherwise)
{
    SaveIngame record;
    record.m_listBottleData = TestBoard::Make({"1 1 1 1", "- - - -"});
    record.m_listBottleData[1].m_isComplete = true; // an empty bottle keeps whatever it had
    record.m_listBottleData[0].m_isComplete = false;
    BoardRules rules(record);
    rules.CheckBottleComplete(false);
    EXPECT_TRUE(record.m_listBottleData[0].m_isComplete);
    EXPECT_TRUE(record.m_listBottleData[1].m_isComplete);
}

// Make builds bottles from slots alone, so these flags come from the constructor. Four equal balls
// are needed: three with a free slot, or three and a stranger, are not enough, and an empty bottle
// starts as not complete.
TEST(Board, ConstructorSetsCompletionFromTheSlots)
{
    const auto board = TestBoard::Make({"3 3 3 3", "3 3 3 -", "3 3 3 2", "- - - -"});
    EXPECT_TRUE(board[0].m_isComplete);
    EXPECT_FALSE(board[1].m_isComplete);
    EXPECT_FALSE(board[2].m_isComplete);
    EXPECT_FALSE(board[3].m_isComplete);
}

// Both bottles are full, so no pour is possible, yet the level is not complete. The extra bottle
// opens the game again.
TEST(Board, StuckBoardStaysPlayable)
{
    SaveIngame record;
    record.m_listBottleData = TestBoard::Make({"1 2 1 2", "2 1 2 1"});
    BoardRules rules(record);
    EXPECT_FALSE(rules.IsEnableMove(0, 1));
    EXPECT_FALSE(rules.IsComplete());
    EXPECT_TRUE(rules.AddBottle());
    // The new bottle has index 2. The top of "1 2 1 2" is a lone 2, so one ball moves.
    EXPECT_EQ(rules.MoveAnotherBottle(0, 2, true), 1);
    EXPECT_TRUE(rules.UndoBall());
    // Undo takes back the pour but not the added bottle, which stays on the board empty.
    EXPECT_EQ(TestBoard::Describe(record.m_listBottleData), (std::vector<std::string>{"1 2 1 2", "2 1 2 1", "- - - -"}));
}

} // namespace
