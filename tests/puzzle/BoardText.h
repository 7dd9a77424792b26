#pragma once
// Boards written as text for tables of test cases: one string per bottle, slots from the bottom
// separated by spaces, "-" for an empty slot, a trailing "h" for a hidden ball: "5 2h 2 -".
#include "data/board/BottleData.h"

#include <string>
#include <vector>

namespace TestBoard {

std::vector<BottleData> Make(const std::vector<std::string>& bottles);
std::vector<std::string> Describe(const std::vector<BottleData>& bottles);
// Balls of each colour on the board (index = colour id), to check that none is lost or doubled.
std::vector<int> ColorCounts(const std::vector<BottleData>& bottles);

} // namespace TestBoard
