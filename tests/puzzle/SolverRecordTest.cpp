// The solver's search on fixed shipped boards: solution length and states expanded as recorded.
// A change to how states are stored, keyed or generated must leave both exactly as they were:
// the level generator grades difficulty by the states expanded.
#include "Solver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace LevelGen;

// Runs the solver on fixed boards and compares the outcome with recorded numbers. Each case turns
// its rows into a Board, solves it with one of three option sets, checks the moves against the
// starting board and then compares the solution length and the states expanded. Both numbers are
// compared exactly, so even a change that still finds valid solutions fails if it expands one
// state more or fewer.
struct RecordCase {
    const char* name;
    std::vector<std::vector<int32_t>> rows; // as in the level map, slot 0 the bottom
    SolveOptions options;
    int length;
    std::size_t expanded;
};

// Four full bottles and two empty ones; -1 marks an empty slot. The later boards grow to six,
// nine, ten and then twelve full bottles, each again with two empty ones.
const std::vector<std::vector<int32_t>> kLevel7{{2, 1, 3, 1}, {0, 3, 1, 2}, {3, 0, 0, 1}, {2, 0, 2, 3}, {-1, -1, -1, -1}, {-1, -1, -1, -1}};
const std::vector<std::vector<int32_t>> kLevel30{{3, 0, 4, 5}, {1, 1, 4, 0}, {3, 0, 5, 3}, {2, 2, 4, 1}, {4, 0, 5, 5}, {1, 2, 3, 2}, {-1, -1, -1, -1}, {-1, -1, -1, -1}};
const std::vector<std::vector<int32_t>> kLevel100{{5, 0, 3, 5}, {0, 6, 8, 5}, {2, 3, 3, 8}, {7, 2, 4, 6}, {0, 1, 4, 7}, {5, 6, 8, 8}, {3, 0, 2, 2}, {1, 4, 1, 7}, {7, 4, 6, 1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}};
const std::vector<std::vector<int32_t>> kLevel150{{3, 0, 1, 3}, {9, 8, 1, 2}, {5, 4, 4, 7}, {2, 7, 7, 0}, {0, 9, 2, 7}, {0, 5, 6, 8}, {3, 5, 4, 9}, {6, 1, 3, 5}, {4, 6, 8, 6}, {1, 9, 2, 8}, {-1, -1, -1, -1}, {-1, -1, -1, -1}};
const std::vector<std::vector<int32_t>> kLevel640{{0, 7, 9, 8}, {1, 10, 3, 9}, {2, 7, 4, 9}, {3, 11, 4, 6}, {10, 6, 10, 5}, {3, 9, 6, 0}, {11, 3, 5, 11}, {2, 7, 1, 8}, {2, 0, 0, 11}, {5, 4, 8, 6}, {8, 7, 2, 1}, {5, 4, 1, 10}, {-1, -1, -1, -1}, {-1, -1, -1, -1}};
const std::vector<std::vector<int32_t>> kLevel1210{{7, 10, 5, 0}, {6, 2, 11, 10}, {7, 4, 8, 3}, {8, 3, 6, 6}, {3, 4, 11, 1}, {0, 2, 10, 10}, {9, 8, 11, 0}, {5, 9, 1, 7}, {1, 11, 9, 3}, {2, 5, 5, 9}, {4, 8, 7, 1}, {6, 4, 2, 0}, {-1, -1, -1, -1}, {-1, -1, -1, -1}};
const std::vector<std::vector<int32_t>> kLevel1800{{6, 4, 7, 11}, {7, 11, 4, 9}, {9, 10, 2, 2}, {5, 4, 3, 0}, {6, 1, 11, 3}, {1, 0, 8, 9}, {10, 8, 11, 8}, {3, 2, 8, 1}, {9, 3, 10, 6}, {7, 4, 5, 0}, {1, 5, 6, 5}, {10, 7, 0, 2}, {-1, -1, -1, -1}, {-1, -1, -1, -1}};
const std::vector<std::vector<int32_t>> kLevel2390{{2, 1, 5, 9}, {9, 4, 6, 8}, {3, 0, 5, 5}, {3, 10, 10, 2}, {4, 8, 10, 7}, {10, 11, 7, 2}, {1, 0, 0, 5}, {1, 8, 11, 2}, {6, 3, 0, 11}, {9, 4, 11, 7}, {8, 6, 1, 3}, {9, 4, 7, 6}, {-1, -1, -1, -1}, {-1, -1, -1, -1}};
const std::vector<std::vector<int32_t>> kLevel2777{{4, 9, 9, 6}, {5, 3, 10, 1}, {2, 4, 9, 9}, {7, 2, 11, 7}, {10, 6, 2, 6}, {4, 11, 0, 0}, {1, 8, 7, 1}, {8, 8, 5, 11}, {1, 10, 0, 5}, {3, 6, 5, 4}, {7, 10, 3, 11}, {0, 8, 3, 2}, {-1, -1, -1, -1}, {-1, -1, -1, -1}};
const std::vector<std::vector<int32_t>> kLevel3000{{10, 9, 7, 2}, {2, 3, 4, 6}, {3, 5, 0, 1}, {6, 8, 6, 10}, {2, 3, 1, 9}, {4, 11, 6, 11}, {10, 4, 4, 1}, {1, 9, 11, 3}, {8, 0, 5, 9}, {7, 5, 7, 0}, {2, 0, 7, 8}, {8, 5, 11, 10}, {-1, -1, -1, -1}, {-1, -1, -1, -1}};

// Differs from kWeighted only in the second value, so the boards run with both show what that
// value changes.
constexpr SolveOptions kAStar{SearchMethod::Pruned, 2};
// Level1210 goes from 36 moves and 89 states to 39 moves and 57 states, but Level3000 goes from 40
// and 1536 to 41 and 1643. The higher value does not always save work.
constexpr SolveOptions kWeighted{SearchMethod::Pruned, 3};
// Sets a third value that the other two leave at its default.
constexpr SolveOptions kPlain{SearchMethod::PlainAStar, 2, 2'000'000};

class SolverRecord : public testing::TestWithParam<RecordCase> {};

// An unsolved result stops the test before its moves are judged. IsSolution is checked apart from
// the length, since a list of the right length could still hold wrong moves.
TEST_P(SolverRecord, SameLengthAndSameStatesExpanded)
{
    const Board board = BoardFromRows(GetParam().rows);
    ASSERT_FALSE(board.empty());
    const SolveResult result = Solve(board, GetParam().options);
    ASSERT_TRUE(result.solved);
    EXPECT_TRUE(IsSolution(board, result.moves));
    EXPECT_EQ(static_cast<int>(result.moves.size()), GetParam().length);
    EXPECT_EQ(result.expanded, GetParam().expanded);
}

// Length says little about the work: Level2777 needs 37 moves and 2024 states, Level1800 40 moves
// and only 114. Level7 takes 12 moves and 14 states with kAStar but 13 and 1067 with kPlain, so a
// recorded length is what that search finds, not proof of the shortest solution. Boards used twice
// carry a suffix because test names must be unique.
INSTANTIATE_TEST_SUITE_P(Shipped, SolverRecord, testing::Values(
    RecordCase{"Level7", kLevel7, kAStar, 12, 14},
    RecordCase{"Level30", kLevel30, kAStar, 17, 17},
    RecordCase{"Level100", kLevel100, kAStar, 27, 27},
    RecordCase{"Level150", kLevel150, kAStar, 30, 30},
    RecordCase{"Level640", kLevel640, kAStar, 39, 83},
    RecordCase{"Level1210", kLevel1210, kAStar, 36, 89},
    RecordCase{"Level1800", kLevel1800, kAStar, 40, 114},
    RecordCase{"Level2390", kLevel2390, kAStar, 38, 182},
    RecordCase{"Level2777", kLevel2777, kAStar, 37, 2024},
    RecordCase{"Level3000", kLevel3000, kAStar, 40, 1536},
    RecordCase{"Level1210Weighted", kLevel1210, kWeighted, 39, 57},
    RecordCase{"Level3000Weighted", kLevel3000, kWeighted, 41, 1643},
    RecordCase{"Level7Plain", kLevel7, kPlain, 13, 1067},
    RecordCase{"Level30Plain", kLevel30, kPlain, 17, 1207}
), [](const auto& info) { return std::string(info.param.name); });

} // namespace
