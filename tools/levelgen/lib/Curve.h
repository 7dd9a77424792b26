#pragma once
// The level curve by design. Levels come in blocks of ten (1–10, 11–20, …): inside a block the
// difficulty climbs gently to its hardest level, the ninth, and the tenth is a breather. Over the
// game the boards of one colour count are laid out from the easiest to the hardest, so that past
// the last new colour the levels keep getting longer to solve, and hidden balls come more often
// and deeper (never on a block's first or last level).
//
// ArrangeLevels lays a level set out this way: within each run of levels with the same colour
// count it hands the boards, easiest first, to the levels in the order of their place on the curve,
// and gives every level its hidden count. The tutorial levels 1 and 2 stay as they are.
#include "Generator.h"

#include <functional>
#include <vector>

namespace LevelGen {

constexpr int kBlock = 10;
constexpr int kPeakInBlock = 9;  // the hardest level of a block, by its place 1 … 10
constexpr int kFirstArrangedLevel = 3;

// Where a level sits inside its block, 1 … 10.
int PlaceInBlock(int level);

// The level's place on the curve inside the run of levels [first, last] sharing its colour count:
// a rising line over the run plus the block's wave. Only the order of these values matters.
double CurveTarget(int level, int first, int last);

// The hidden count of a level.
int CurveHidden(int level);

// `difficulty` gives a board's own difficulty (higher is harder), hidden balls left out.
void ArrangeLevels(std::vector<GeneratedLevel>& levels, const std::function<double(const GeneratedLevel&)>& difficulty);

// The board's own difficulty as the curve sorts by: DifficultyScore of its figures without hidden
// balls.
double BoardDifficulty(const Board& board);

} // namespace LevelGen
