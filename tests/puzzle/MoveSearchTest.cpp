// The useful-pour listing of the hint.
#include "BoardText.h"
#include "game/board/MoveSearch.h"

#include <gtest/gtest.h>

namespace {

// candidates are ordered by source bottle, then target. Their count is 0 because a suggestion has
// moved nothing yet.
struct SearchCase {
    const char* name;
    std::vector<std::string> board;
    std::vector<MoveData> candidates;
};

class EnableMoves : public testing::TestWithParam<SearchCase> {};

TEST_P(EnableMoves, ListsUsefulPoursInBoardOrder)
{
    EXPECT_EQ(BoardQuery::GetEnableMoveData(TestBoard::Make(GetParam().board)), GetParam().candidates);
}

// A pour is useful only if the whole top run fits. In RunWouldSplit two 2s face one free slot, so
// 0 to 1 is left out, while the single 2 going the other way stays.
INSTANTIATE_TEST_SUITE_P(Hint, EnableMoves, testing::Values(
    SearchCase{"RunFitsTwoFreeSlots", {"5 2 2 -", "1 2 - -"}, {{0, 1, 0}, {1, 0, 0}}},
    SearchCase{"RunWouldSplit", {"5 2 2 -", "1 1 2 -"}, {{1, 0, 0}}},
    SearchCase{"SingleBallGoesAnywhereLegal", {"3 - - -", "- - - -", "1 3 - -", "2 - - -"}, {{0, 1, 0}, {0, 2, 0}, {2, 0, 0}, {2, 1, 0}, {3, 1, 0}}},
    // A whole bottle into an empty one still counts as useful.
    SearchCase{"WholeRunIntoEmpty", {"4 4 - -", "- - - -"}, {{0, 1, 0}}},
    SearchCase{"HiddenBallsCountInTheRun", {"5 2h 2 -", "1 1 2 -"}, {{1, 0, 0}}},
    SearchCase{"CompleteBottlesNeverTakePart", {"1 1 1 1", "- - - -", "2 1 - -"}, {{2, 1, 0}}},
    SearchCase{"NoLegalPour", {"1 2 1 2", "2 1 2 1"}, {}}
), [](const auto& info) { return std::string(info.param.name); });

// Only 0 to 1 goes: its run of two meets one free slot. Bottles 2 and 3 have two and three free,
// and 3 to 1 moves a single ball. The remaining moves keep their order.
TEST(Hint, RemovesUselessCandidatesFromAGivenList)
{
    const auto board = TestBoard::Make({"5 2 2 -", "1 1 2 -", "3 2 - -", "2 - - -"});
    std::vector<MoveData> list{{0, 1, 0}, {0, 2, 0}, {3, 1, 0}, {0, 3, 0}};
    BoardQuery::CheckRemoveUselessMove(board, list);
    EXPECT_EQ(list, (std::vector<MoveData>{{0, 2, 0}, {3, 1, 0}, {0, 3, 0}}));
}

} // namespace
