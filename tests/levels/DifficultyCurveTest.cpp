// How hard the levels are: the figures of the difficulty tool on fixed boards, the figures table
// written by the tool against the shipped maps, and the rules of the level curve over that table.
#include "Curve.h"
#include "Difficulty.h"
#include "PlayerModel.h"
#include "engine/resources/Resources.h"
#include "data/runtime/DataLevel.h"
#include "data/save/SaveHolderLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>

namespace {

using LevelGen::Board;
using LevelGen::LevelFigures;

struct FigureCase {
    const char* name;
    Board board;
    int hidden;
    int optimalPours;
    double minShare, maxShare;
};

const FigureCase kFigureCases[] = {
    // Three single-ball swaps through the empty bottle: the simple player finds them every time.
    {"tutorial", {{0, 0, 0, 1}, {1, 1, 1, 0}, LevelGen::kEmptyBottle}, 0, 3, 1.0, 1.0},
    // Two pours: the three ones onto the single one, then the last zero home.
    {"two_pours", {{0, 0, 0, -1}, {0, 1, 1, 1}, {1, -1, -1, -1}}, 0, 2, 1.0, 1.0},
    // Five colours with the bottom row hidden: mostly cleared.
    {"five_colours_hidden",
     {{2, 3, 3, 1}, {4, 4, 0, 1}, {0, 0, 2, 4}, {2, 1, 4, 2}, {1, 3, 0, 3}, LevelGen::kEmptyBottle, LevelGen::kEmptyBottle},
     1, 14, 0.85, 1.0},
    // Nine colours: the simple player clears about a quarter of its tries.
    {"nine_colours",
     {{8, 3, 7, 6}, {3, 6, 1, 0}, {2, 6, 7, 0}, {5, 2, 4, 2}, {3, 6, 5, 0}, {2, 5, 0, 3}, {5, 4, 7, 8}, {1, 4, 8, 8},
      {1, 7, 1, 4}, LevelGen::kEmptyBottle, LevelGen::kEmptyBottle},
     0, 30, 0.1, 0.45},
    // Twelve colours and two hidden rows: almost never cleared without planning.
    {"twelve_colours_hidden",
     {{3, 9, 11, 3}, {0, 5, 2, 6}, {11, 10, 1, 6}, {4, 8, 11, 4}, {0, 5, 9, 3}, {7, 9, 1, 2}, {10, 7, 0, 0}, {5, 5, 11, 7},
      {8, 10, 6, 3}, {9, 6, 2, 4}, {1, 8, 1, 7}, {8, 10, 2, 4}, LevelGen::kEmptyBottle, LevelGen::kEmptyBottle},
     2, 39, 0.0, 0.1},
};

class FixedBoardFigures : public testing::TestWithParam<FigureCase> {};

TEST_P(FixedBoardFigures, MatchTheirBand)
{
    const FigureCase& c = GetParam();
    const LevelFigures f = LevelGen::MeasureLevel(7, c.board, c.hidden);
    EXPECT_EQ(f.level, 7);
    EXPECT_EQ(f.optimalPours, c.optimalPours);
    EXPECT_GT(f.expanded, 0u);
    EXPECT_GE(f.greedyShare, c.minShare);
    EXPECT_LE(f.greedyShare, c.maxShare);
    EXPECT_EQ(f.freeSlots, 4 * static_cast<int>(c.board.size()) - 4 * f.colors);
    // The same seed gives the same share; the figures survive their table form.
    EXPECT_EQ(LevelGen::MeasureLevel(7, c.board, c.hidden).greedyShare, f.greedyShare);
    const auto parsed = LevelGen::ParseFiguresTable(LevelGen::FormatFiguresTable({f}));
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0].optimalPours, f.optimalPours);
    EXPECT_EQ(parsed[0].expanded, f.expanded);
    EXPECT_NEAR(parsed[0].greedyShare, f.greedyShare, 0.0005);
}

INSTANTIATE_TEST_SUITE_P(Table, FixedBoardFigures, testing::ValuesIn(kFigureCases),
                         [](const testing::TestParamInfo<FigureCase>& info) { return std::string(info.param.name); });

TEST(PlayerModel, UndoesHelpAndHiddenBallsAreUnknown)
{
    const Board board = kFigureCases[3].board;
    LevelGen::PlayerModelOptions noUndo;
    noUndo.undoBudget = 0;
    LevelGen::PlayerModelOptions manyUndos;
    manyUndos.undoBudget = 40;
    EXPECT_LT(LevelGen::GreedySolveShare(board, 0, 200, 3, noUndo), LevelGen::GreedySolveShare(board, 0, 200, 3, manyUndos));
    const auto run = LevelGen::PlayGreedy(board, 0, 11, noUndo);
    EXPECT_EQ(run.undos, 0);
    // A solved board needs no pour; a board with no legal pour is given up at once.
    EXPECT_TRUE(LevelGen::PlayGreedy({{0, 0, 0, 0}}, 0, 1).solved);
    const auto stuck = LevelGen::PlayGreedy({{0, 1, 0, 1}, {1, 0, 1, 0}}, 0, 1);
    EXPECT_FALSE(stuck.solved);
    EXPECT_EQ(stuck.pours, 0);
    // The player cannot see that a hidden ball matches: with the only match hidden it has no pour.
    const Board hiddenMatch{{1, 0, -1, -1}, {0, 1, 1, 1}, {0, 0, -1, -1}};
    EXPECT_TRUE(LevelGen::PlayGreedy(hiddenMatch, 0, 1).solved);
    EXPECT_FALSE(LevelGen::PlayGreedy(hiddenMatch, 2, 1).solved);
}

// The table the difficulty tool wrote for the shipped levels.
class ShippedFigures : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::ifstream in(std::string(BALLPOUR_SOURCE_DIR) + "/tools/difficulty/figures.csv");
        std::ostringstream text;
        text << in.rdbuf();
        s_table = LevelGen::ParseFiguresTable(text.str());
        Engine::Resources::SetRoots({std::string(BALLPOUR_SOURCE_DIR) + "/assets"});
        Save::Level::saveLevels.clear();
        Data::Level::DataLoadLevel();
    }

    static double Score(int level) { return LevelGen::DifficultyScore(s_table.at(static_cast<std::size_t>(level - 1))); }

    template <typename F>
    static double Mean(int first, int last, F value)
    {
        double sum = 0;
        for (int level = first; level <= last; ++level)
            sum += value(s_table.at(static_cast<std::size_t>(level - 1)));
        return sum / (last - first + 1);
    }

    static std::vector<LevelFigures> s_table;
};
std::vector<LevelFigures> ShippedFigures::s_table;

TEST_F(ShippedFigures, DescribeTheShippedMaps)
{
    ASSERT_EQ(s_table.size(), Data::Level::levelDatas.size());
    for (std::size_t i = 0; i < s_table.size(); ++i) {
        const LevelFigures& f = s_table[i];
        const TableMap& map = Data::Level::levelDatas[i].GetMap();
        SCOPED_TRACE("level " + std::to_string(i + 1));
        ASSERT_EQ(f.level, static_cast<int>(i + 1));
        EXPECT_EQ(f.hidden, map.h);
        EXPECT_EQ(f.optimalPours, map.m);
        EXPECT_EQ(f.bottles, static_cast<int>(map.b.size()));
        // Every hundredth level is measured again.
        if (f.level % 100 == 37) {
            const LevelFigures again = LevelGen::MeasureLevel(f.level, LevelGen::BoardFromRows(map.b), map.h);
            EXPECT_EQ(again.expanded, f.expanded);
            EXPECT_EQ(again.hiddenBalls, f.hiddenBalls);
            EXPECT_NEAR(again.greedyShare, f.greedyShare, 0.0005);
        }
    }
}

TEST_F(ShippedFigures, NoSpikeBeforeLevel100)
{
    ASSERT_GE(s_table.size(), 300u);
    std::vector<double> scores;
    for (const auto& f : s_table)
        scores.push_back(LevelGen::DifficultyScore(f));
    std::vector<double> sorted = scores;
    std::sort(sorted.begin(), sorted.end());
    const double hardest = sorted[sorted.size() * 95 / 100];
    for (int level = 1; level < 100; ++level) {
        EXPECT_LT(Score(level), hardest) << "level " << level << " is among the hardest 5 %";
        if (level > 12)
            EXPECT_LE(Score(level), Mean(level - 10, level - 1, LevelGen::DifficultyScore) + 10.0)
                << "level " << level << " jumps above the ten before it";
    }
}

TEST_F(ShippedFigures, EveryBlockOfTenClimbsToItsNinthAndBreathesOnItsTenth)
{
    for (int first = 11; first + 9 <= static_cast<int>(s_table.size()); first += LevelGen::kBlock) {
        // A new colour count inside the block starts its own climb; such blocks are left out.
        if (s_table[static_cast<std::size_t>(first - 1)].colors != s_table[static_cast<std::size_t>(first + 8)].colors)
            continue;
        SCOPED_TRACE("block from level " + std::to_string(first));
        EXPECT_LT(Score(first + 9), Score(first + 8));
        EXPECT_GT(Mean(first + 5, first + 8, LevelGen::DifficultyScore), Mean(first, first + 3, LevelGen::DifficultyScore));
    }
}

TEST_F(ShippedFigures, PastLevel300DifficultyKeepsRising)
{
    const int last = static_cast<int>(s_table.size());
    ASSERT_GE(last, 1000);
    for (int from = 400; from + 99 <= last; from += 100)
        EXPECT_GT(Mean(from, from + 99, LevelGen::DifficultyScore), Mean(from - 100, from - 1, LevelGen::DifficultyScore))
            << "levels " << from << " to " << from + 99 << " are no harder than the hundred before";
    for (int from = 800; from + 499 <= last; from += 500) {
        SCOPED_TRACE("levels " + std::to_string(from) + " to " + std::to_string(from + 499));
        EXPECT_GT(Mean(from, from + 499, [](const LevelFigures& f) { return f.optimalPours; }),
                  Mean(from - 500, from - 1, [](const LevelFigures& f) { return f.optimalPours; }));
        EXPECT_GT(Mean(from, from + 499, [](const LevelFigures& f) { return f.hiddenBalls; }),
                  Mean(from - 500, from - 1, [](const LevelFigures& f) { return f.hiddenBalls; }));
    }
}

TEST(LevelCurve, HiddenBallsNeverOnABlocksFirstOrLastLevel)
{
    int previousPerBlock = 0;
    for (int block = 30; block < 300; ++block) {
        int perBlock = 0;
        for (int place = 1; place <= LevelGen::kBlock; ++place) {
            const int level = block * LevelGen::kBlock + place;
            EXPECT_EQ(LevelGen::PlaceInBlock(level), place);
            const int hidden = LevelGen::CurveHidden(level);
            EXPECT_LE(hidden, 3);
            if (place == 1 || place == LevelGen::kBlock)
                EXPECT_EQ(hidden, 0) << "level " << level;
            perBlock += hidden;
        }
        EXPECT_GE(perBlock, previousPerBlock) << "block " << block;
        previousPerBlock = perBlock;
    }
}

} // namespace
