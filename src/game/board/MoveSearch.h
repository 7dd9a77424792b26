#pragma once
// The useful pours of a board, for the hint: candidates (from, to, count 0) in board order.
#include "data/board/BottleData.h"
#include "data/board/MoveData.h"

#include <vector>

namespace BoardQuery {

// Every legal pour between two bottles that are not complete, then without the useless ones.
std::vector<MoveData> GetEnableMoveData(const std::vector<BottleData>& bottles);
// Removes, in place, the candidates whose source's top run does not fit whole into the target
// (a source holding a single ball is always kept).
void CheckRemoveUselessMove(const std::vector<BottleData>& bottles, std::vector<MoveData>& list);

} // namespace BoardQuery
