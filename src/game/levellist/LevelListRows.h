#pragma once
// The rows of the level list: five levels a row, the highest at the top and levels 1 to 5 in the
// last row, and the row the list opens at so that the last open level sits near the middle.
#include <array>
#include <vector>

struct LevelData;

namespace LevelListRows {

inline constexpr int kRowLength = 5;
inline constexpr float kRowHeight = 150.0f;
// The height one row takes on screen when the visible rows are counted.
inline constexpr float kVisibleRowHeight = 130.0f;

using Row = std::array<LevelData*, kRowLength>; // ascending; null beyond the last level

int GetRowCount(int levelCount);
// Row 0 starts at 5 x rows - 4; each row below starts five lower.
std::vector<Row> BuildRows(std::vector<LevelData>& levels);
// The row to jump to: rows - 1 - half the visible rows - the row of the last open level, at least 0.
int GetJumpRow(int levelCount, int lastOpenLevel, float viewportSize);
// Which button of a row shows the k-th level (ascending): k when the row runs left to right.
int GetButtonIndex(int k, bool isRight);

} // namespace LevelListRows
