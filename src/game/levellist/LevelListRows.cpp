/*
 * Lays levels out in rows with the highest at the top, and finds the row to jump to for the last
 * open level. Rows hold pointers into the caller's vector, so they go stale if it reallocates.
 */
#include "game/levellist/LevelListRows.h"

#include <algorithm>
#include <cmath>

#include "data/runtime/LevelData.h"

namespace LevelListRows {

int GetRowCount(int levelCount) { return levelCount <= 0 ? 0 : (levelCount - 1) / kRowLength + 1; }

std::vector<Row> BuildRows(std::vector<LevelData>& levels)
{
    const int count = static_cast<int>(levels.size());
    const int rows = GetRowCount(count);
    std::vector<Row> result(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        // If kRowLength were 5, 11 levels would give 3 rows: row 0 starts at level 11, with null
        // for 12 to 15, and row 2 starts at 1.
        const int first = kRowLength * (rows - r) - (kRowLength - 1);
        for (int k = 0; k < kRowLength; ++k) {
            const int level = first + k;
            result[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] =
                level >= 1 && level <= count ? &levels[static_cast<std::size_t>(level - 1)] : nullptr;
        }
    }
    return result;
}

int GetJumpRow(int levelCount, int lastOpenLevel, float viewportSize)
{
    // nearbyint: a half goes to the even neighbour.
    const int half = static_cast<int>(std::nearbyint(viewportSize / kVisibleRowHeight * 0.5f));
    // Counts the open level's row from the top, then goes up half a screen to centre it.
    const int row = (std::max(levelCount, 1) - 1) / kRowLength - half - (std::max(lastOpenLevel, 1) - 1) / kRowLength;
    return std::max(row, 0);
}

int GetButtonIndex(int k, bool isRight) { return isRight ? k : kRowLength - 1 - k; }

} // namespace LevelListRows
