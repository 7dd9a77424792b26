#pragma once
// A simple player, for telling how hard a level feels: it sees only what the screen shows (hidden
// balls are unknown until uncovered), looks no further than the pour it is about to make, picks
// the best-looking pour (random among equals), never returns to a board it has already seen, and
// when stuck takes back pours up to an undo budget. It never uses the extra bottle.
#include "BallBoard.h"

#include <cstdint>

namespace LevelGen {

struct PlayerModelOptions {
    int undoBudget = 5;
    int maxPours = 400; // a player gives up after this many pours
};

struct PlayerRun {
    bool solved = false;
    int pours = 0;     // pours made, undone ones included
    int undos = 0;
};

// One play of the board whose bottom `hidden` slots start hidden, with ties broken by `seed`.
PlayerRun PlayGreedy(const Board& board, int hidden, uint64_t seed, const PlayerModelOptions& options = {});

// The share of `runs` plays (seeds 1 … runs mixed with `seed`) that clear the board.
double GreedySolveShare(const Board& board, int hidden, int runs, uint64_t seed = 0,
                        const PlayerModelOptions& options = {});

} // namespace LevelGen
