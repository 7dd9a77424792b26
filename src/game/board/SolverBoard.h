#pragma once
// The game's board as the solver sees it (colour ids only; hidden balls are known to the solver),
// for the autoplay and any other caller that wants a solution from the current position.
#include "BallBoard.h"
#include "data/board/BottleData.h"

#include <vector>

namespace BoardQuery {

LevelGen::Board ToSolverBoard(const std::vector<BottleData>& bottles);

} // namespace BoardQuery
