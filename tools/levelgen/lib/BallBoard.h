#pragma once
// The compact board the solver and the generator work on: bottles of four slots holding colour
// ids (slot 0 the bottom, -1 for an empty slot), filled from the bottom without gaps.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace LevelGen {

constexpr int kSlots = 4;
constexpr int kMaxBottles = 16;
constexpr int kMaxColorId = 12;

using Bottle = std::array<int8_t, kSlots>;
using Board = std::vector<Bottle>;

struct Pour {
    int from = 0;
    int to = 0;
    bool operator==(const Pour&) const = default;
};

constexpr Bottle kEmptyBottle{-1, -1, -1, -1};

// The pour rule: the source's top run moves for as long as it fits; the target must be empty or
// show the same colour on top with room left.
bool IsPourLegal(const Board& board, Pour pour);
// Applies a pour; returns the number of balls moved (0 and no change when illegal).
int ApplyPour(Board& board, Pour pour);
// Every bottle empty or four of one colour.
bool IsSolved(const Board& board);
// Plays the moves from the board; true when every one is legal and the board ends solved.
bool IsSolution(Board board, const std::vector<Pour>& moves);

// From/to rows of integers as in a level map (wrong sizes or values give an empty board).
Board BoardFromRows(const std::vector<std::vector<int32_t>>& rows);
std::vector<std::vector<int32_t>> RowsFromBoard(const Board& board);
// "[0,0,3,-1], [2,-1,-1,-1]"
std::string FormatBoard(const Board& board);

} // namespace LevelGen
