#pragma once
// Finds a sequence of pours that solves a board (without any extra bottle).
//
// Pruned (the default): best-first search over states keyed by the multiset of bottles, so
// boards that differ only in bottle order are one state. Pours that cannot help are not tried:
// pours out of a complete bottle, a one-colour bottle poured into an empty one, and all but the
// first of several empty targets. States are ranked by 2g + weightHalves × h, where g is the pours
// made and h the lower bound below: weightHalves 2 is A* and gives a shortest solution; a larger
// weight trades length for speed (near-shortest). The bound counts the runs above each bottle's
// bottom run, plus, for each colour, its bottom runs beyond the first; a pour lowers it by at most
// one, so it never overestimates.
//
// PlainAStar: the textbook reference, for comparison only: exact states, every legal pour, and
// the number of balls that differ from their bottle's bottom ball as the estimate.
//
// Boards are expected to hold exactly four balls of every colour (the generator's boards do).
#include "BallBoard.h"

#include <cstddef>
#include <vector>

namespace LevelGen {

enum class SearchMethod { Pruned, PlainAStar };

struct SolveOptions {
    SearchMethod method = SearchMethod::Pruned;
    // Weight of the estimate, in halves: 2 (A*) gives a shortest solution; 3 is several times
    // faster on hard 14-bottle boards and about one pour longer.
    int weightHalves = 2;
    // Gives up after expanding this many states (the result is then neither solved nor exhausted).
    // Memory grows with it: roughly 200 bytes per expanded state. Shipped levels need under 300,000.
    std::size_t maxExpanded = 500'000;
};

struct SolveResult {
    bool solved = false;
    bool exhausted = false; // the whole reachable space was searched: the board has no solution
    std::vector<Pour> moves;
    std::size_t expanded = 0;
};

SolveResult Solve(const Board& board, const SolveOptions& options = {});

// The lower bound on the number of pours still needed (0 exactly when solved).
int LowerBound(const Board& board);

} // namespace LevelGen
