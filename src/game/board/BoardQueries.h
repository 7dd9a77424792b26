#pragma once
// Read-only questions about a board (a list of bottles in board order). Shared by the rule code,
// the hint search and the tests.
#include "data/board/BottleData.h"

#include <string>
#include <vector>

namespace BoardQuery {

// Index of the highest filled slot, -1 for an empty bottle.
int TopSlot(const BottleData& bottle);
// The top ball, or null for an empty bottle.
BallData* GetLastBallData(const BottleData& bottle);
// Number of balls in the bottle.
int BallCount(const BottleData& bottle);
// Empty slots counted down from slot 3 to the first filled one (4 for an empty bottle).
int FreeSlots(const BottleData& bottle);
// Consecutive balls of the top ball's colour, counted from the top; hidden balls count too.
int TopRunLength(const BottleData& bottle);

// The pour test: the source has a top ball, and the target is empty or has a top ball of the
// same colour with slot 3 free. Completion and hidden flags are not looked at.
bool IsEnableMove(const std::vector<BottleData>& bottles, int from, int to);
// Every bottle has an empty slot 0 or is complete (true for a board without bottles).
bool IsComplete(const std::vector<BottleData>& bottles);

// "[0,0,3,-1], [2,-1,-1,-1]": every bottle's slots from the bottom, -1 for an empty slot.
std::string FormatBottleState(const std::vector<BottleData>& bottles);

} // namespace BoardQuery
