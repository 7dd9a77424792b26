// The solver against a plain breadth-first search on small boards.
#include "BoardShape.h"
#include "BoardText.h"
#include "Solver.h"
#include "game/board/BoardRules.h"
#include "game/board/SolverBoard.h"

#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <random>
#include <set>

namespace {

using namespace LevelGen;

// Shortest solution length by breadth-first search over exact states, -1 when unsolvable.
int ShortestByBfs(const Board& start)
{
    // Boards are marked as seen when they are queued, not when they are popped, so no exact state
    // enters the queue twice. Seeding the set with the start drops pours that lead back to it.
    std::set<Board> seen{start};
    std::queue<std::pair<Board, int>> queue;
    queue.push({start, 0});
    while (!queue.empty()) {
        auto [board, depth] = queue.front();
        queue.pop();
        // The queue is first in, first out, so boards leave it in order of depth and the first
        // solved one gives the shortest length. A start that is already solved returns 0.
        if (IsSolved(board))
            return depth;
        for (int from = 0; from < static_cast<int>(board.size()); ++from)
            for (int to = 0; to < static_cast<int>(board.size()); ++to) {
                Board next = board;
                // The pair loop also offers from == to and hopeless pours; ApplyPour's result
                // filters them. The insert runs only after a pour that moved something, so
                // unchanged boards are never queued.
                if (ApplyPour(next, {from, to}) > 0 && seen.insert(next).second)
                    queue.push({next, depth + 1});
            }
    }
    return -1;
}

Board RandomBoard(std::mt19937& rng, int colors, int empties)
{
    std::vector<int8_t> balls;
    for (int c = 0; c < colors; ++c)
        balls.insert(balls.end(), 4, static_cast<int8_t>(c));
    // The standard fixes the generator's numbers but not how shuffle uses them, so another
    // standard library may deal different boards from the same seed.
    std::shuffle(balls.begin(), balls.end(), rng);
    Board board;
    for (int b = 0; b < colors; ++b)
        board.push_back({balls[4 * b], balls[4 * b + 1], balls[4 * b + 2], balls[4 * b + 3]});
    for (int e = 0; e < empties; ++e)
        board.push_back(kEmptyBottle);
    return board;
}

TEST(Solver, MatchesBreadthFirstSearchOnSmallBoards)
{
    std::mt19937 rng(5);
    int unsolvable = 0;
    for (int trial = 0; trial < 60; ++trial) {
        // Colours cycle through 2, 3, 4 and every fourth trial has one empty bottle instead of
        // two. Trial 0 gives 2 colours with 1 empty, trial 5 gives 4 colours with 2. Since 3 and 4
        // share no factor, each pairing comes up within twelve trials.
        const int colors = 2 + trial % 3;
        const Board board = RandomBoard(rng, colors, trial % 4 == 0 ? 1 : 2);
        const int shortest = ShortestByBfs(board);
        const SolveResult result = Solve(board, {SearchMethod::Pruned, 2});
        SCOPED_TRACE(FormatBoard(board));
        if (shortest < 0) {
            ++unsolvable;
            EXPECT_FALSE(result.solved);
            // Exhausted must be set as well: it tells a proof that no solution exists from a
            // search that merely stopped.
            EXPECT_TRUE(result.exhausted);
            continue;
        }
        ASSERT_TRUE(result.solved);
        EXPECT_TRUE(IsSolution(board, result.moves));
        EXPECT_EQ(static_cast<int>(result.moves.size()), shortest);
        // The bound may never exceed the true length, or a search relying on it could discard the
        // shortest solution.
        EXPECT_LE(LowerBound(board), shortest);
        // The faster settings may be longer, never wrong.
        for (SolveOptions options : {SolveOptions{SearchMethod::Pruned, 4}, SolveOptions{SearchMethod::PlainAStar, 2}}) {
            const SolveResult other = Solve(board, options);
            ASSERT_TRUE(other.solved);
            EXPECT_TRUE(IsSolution(board, other.moves));
            EXPECT_GE(other.moves.size(), result.moves.size());
        }
    }
    EXPECT_GT(unsolvable, 0); // the table holds stuck boards too
}

struct FixedCase {
    const char* name;
    Board board;
    int shortest; // -1: no solution
};

class SolverFixed : public testing::TestWithParam<FixedCase> {};

TEST_P(SolverFixed, FindsTheShortestSolutionOrProvesThereIsNone)
{
    const SolveResult result = Solve(GetParam().board, {SearchMethod::Pruned, 2});
    if (GetParam().shortest < 0) {
        EXPECT_FALSE(result.solved);
        EXPECT_TRUE(result.exhausted);
        return;
    }
    ASSERT_TRUE(result.solved);
    EXPECT_EQ(static_cast<int>(result.moves.size()), GetParam().shortest);
    EXPECT_TRUE(IsSolution(GetParam().board, result.moves));
}

constexpr Bottle E = kEmptyBottle;
// Balls are listed bottom to top, -1 being a free slot. In Tutorial1, 0->2 lifts the 1, 1->0
// completes the 0s and 2->1 completes the 1s: three pours. NoRoomAtAll has no free slot, so no
// pour can start.
INSTANTIATE_TEST_SUITE_P(Solver, SolverFixed, testing::Values(
    FixedCase{"AlreadySolved", {{1, 1, 1, 1}, E}, 0},
    FixedCase{"OnePour", {{1, 1, -1, -1}, {1, 1, -1, -1}}, 1},
    FixedCase{"NoRoomAtAll", {{0, 1, 0, 1}, {1, 0, 1, 0}}, -1},
    FixedCase{"Tutorial1", {{0, 0, 0, 1}, {1, 1, 1, 0}, E}, 3},
    FixedCase{"Tutorial2", {{0, 0, 1, 1}, {1, 1, 0, 0}, E}, 3}
), [](const auto& info) { return std::string(info.param.name); });

TEST(Solver, GivesUpAtTheBudgetWithoutClaimingAnything)
{
    std::mt19937 rng(11);
    const Board board = RandomBoard(rng, 12, 2);
    SolveOptions options;
    options.maxExpanded = 3;
    const SolveResult result = Solve(board, options);
    EXPECT_FALSE(result.solved);
    EXPECT_FALSE(result.exhausted);
}

TEST(Solver, RejectsBoardsItCannotHold)
{
    EXPECT_FALSE(Solve({}).solved);
    EXPECT_FALSE(Solve(Board(kMaxBottles + 1, E)).solved);
}

TEST(BoardShape, SameUnderRenamingAndReorderingOnly)
{
    const Board a{{0, 1, 2, 0}, {2, 2, 1, 1}, {0, 1, 2, 0}, E};
    const Board renamed{{2, 0, 1, 2}, {1, 1, 0, 0}, {2, 0, 1, 2}, E};
    const Board reordered{E, {2, 2, 1, 1}, {0, 1, 2, 0}, {0, 1, 2, 0}};
    // Only the middle balls of the first bottle are swapped. Two bottles of a are identical but no
    // two are here, so no renaming or reordering can turn one board into the other.
    const Board flipped{{0, 2, 1, 0}, {2, 2, 1, 1}, {0, 1, 2, 0}, E};
    EXPECT_EQ(ShapeKey(a), ShapeKey(renamed));
    EXPECT_EQ(ShapeKey(a), ShapeKey(reordered));
    EXPECT_NE(ShapeKey(a), ShapeKey(flipped));
    EXPECT_NE(ShapeKey({{0, 0, 0, 1}, {1, 1, 1, 0}, E}), ShapeKey({{0, 0, 1, 1}, {1, 1, 0, 0}, E}));
}

TEST(Solver, SolvesAGameInProgressThroughTheGameRules)
{
    SaveIngame record;
    record.m_listBottleData = TestBoard::Make({"0 1h 2 0", "2h 2 1 1", "1 0 2 0", "- - - -", "- - - -"});
    BoardRules rules(record);
    ASSERT_EQ(rules.MoveAnotherBottle(1, 3, true), 2);
    rules.AddBottle(); // the solver may use every bottle on the board
    // The rules work on the record in place, so converting it here gives the solver the pour and
    // the extra bottle made above.
    const auto result = LevelGen::Solve(BoardQuery::ToSolverBoard(record.m_listBottleData));
    ASSERT_TRUE(result.solved);
    for (const auto& pour : result.moves)
        ASSERT_GT(rules.MoveAnotherBottle(pour.from, pour.to, true), 0);
    EXPECT_TRUE(rules.IsComplete());
}

} // namespace
