// The rows of the level list and the row it opens at, for a short catalogue and for 3,000 levels.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "data/save/SaveLevel.h"
#include "data/runtime/LevelData.h"
#include "game/levellist/LevelListRows.h"

namespace {

struct Catalogue {
    explicit Catalogue(int count)
    {
        for (int level = 1; level <= count; ++level) {
            records.emplace_back();
            records.back().level = level;
            levels.emplace_back(level, records.back());
        }
    }
    std::deque<SaveLevel> records;
    std::vector<LevelData> levels;
};

// The level numbers of a row, ascending, 0 for an empty place.
std::vector<int> Numbers(const LevelListRows::Row& row)
{
    std::vector<int> numbers;
    for (const LevelData* level : row)
        numbers.push_back(level ? level->level : 0);
    return numbers;
}

TEST(LevelListRows, TwelveLevelsMakeThreeRowsWithTheHighestOnTop)
{
    Catalogue catalogue(12);
    const auto rows = LevelListRows::BuildRows(catalogue.levels);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Numbers(rows[0]), (std::vector<int>{11, 12, 0, 0, 0}));
    EXPECT_EQ(Numbers(rows[1]), (std::vector<int>{6, 7, 8, 9, 10}));
    EXPECT_EQ(Numbers(rows[2]), (std::vector<int>{1, 2, 3, 4, 5}));
    // Every row entry is the catalogue's own record, not a copy.
    EXPECT_EQ(rows[2][0], &catalogue.levels[0]);
}

TEST(LevelListRows, ThreeThousandLevelsMakeSixHundredFullRows)
{
    Catalogue catalogue(3000);
    const auto rows = LevelListRows::BuildRows(catalogue.levels);
    ASSERT_EQ(rows.size(), 600u);
    EXPECT_EQ(Numbers(rows.front()), (std::vector<int>{2996, 2997, 2998, 2999, 3000}));
    EXPECT_EQ(Numbers(rows[300]), (std::vector<int>{1496, 1497, 1498, 1499, 1500}));
    EXPECT_EQ(Numbers(rows.back()), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(LevelListRows, RowCounts)
{
    const struct {
        int levels;
        int rows;
    } cases[] = {{0, 0}, {1, 1}, {5, 1}, {6, 2}, {12, 3}, {3000, 600}, {3001, 601}};
    for (const auto& c : cases)
        EXPECT_EQ(LevelListRows::GetRowCount(c.levels), c.rows) << c.levels;
}

// Odd rows run left to right, even rows right to left, so the path winds.
TEST(LevelListRows, ButtonOfTheKthLevelDependsOnTheRowsDirection)
{
    for (int k = 0; k < LevelListRows::kRowLength; ++k) {
        EXPECT_EQ(LevelListRows::GetButtonIndex(k, true), k);
        EXPECT_EQ(LevelListRows::GetButtonIndex(k, false), 4 - k);
    }
}

TEST(LevelListRows, JumpRowPutsTheLastOpenLevelNearTheMiddle)
{
    const struct {
        int levels;
        int lastOpen;
        float viewport;
        int row;
    } cases[] = {
        {12, 1, 920.0f, 0},       // 2 - 4 - 0 is below 0
        {3000, 1, 920.0f, 595},   // half of 920 / 130 is 3.54: 4 rows above
        {3000, 3000, 920.0f, 0},  // near the top: row 0
        {3000, 2980, 920.0f, 0},
        {3000, 1500, 920.0f, 296},
        {3000, 1, 390.0f, 597},   // 1.5 rounds to the even 2
        {3000, 1, 650.0f, 597},   // 2.5 rounds to the even 2
        {3000, 1, 0.0f, 599},
        {3000, 0, 920.0f, 595},   // no open level reads as level 1
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelListRows::GetJumpRow(c.levels, c.lastOpen, c.viewport), c.row)
            << c.levels << " levels, last open " << c.lastOpen << ", viewport " << c.viewport;
}

} // namespace
