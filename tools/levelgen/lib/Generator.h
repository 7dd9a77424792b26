#pragma once
// Makes the level set. Every level is proven solvable without the extra bottle, no two levels are
// the same board up to renaming colours and reordering bottles, and the output depends only on
// the seed (own random generator, no library shuffles).
//
// The boards: levels 1 and 2 are the tutorial boards; then the colour count grows from 3 to 12
// (two empty bottles each, so up to 14 bottles) over the first few hundred levels; within the
// colour count the boards are picked over a spread of difficulty (solution length plus detours
// beyond the lower bound). The finished set is then laid out on the designed curve (Curve.h), which
// also sets the hidden counts.
#include "BallBoard.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace LevelGen {

constexpr uint64_t kDefaultSeed = 20261223;

struct LevelPlan {
    int level = 0;
    int colors = 0;
    int empties = 0;
    int hidden = 0;
    double rank = 0.0; // 0 easiest to 1 hardest among the candidates
};

LevelPlan PlanLevel(int level);

struct GeneratedLevel {
    int level = 0;
    int hidden = 0;
    Board board;
    std::vector<Pour> solution; // a shortest solution
};

// The fixed boards of levels 1 and 2 (empty otherwise).
Board TutorialBoard(int level);

struct GeneratorOptions {
    uint64_t seed = kDefaultSeed;
    int count = 3000;
    int threads = 1;
    int candidates = 16;
    bool arrange = true; // lay the levels out on the designed curve (Curve.h)
    std::function<void(int done)> progress; // called from the calling thread
};

std::vector<GeneratedLevel> GenerateLevels(const GeneratorOptions& options);

} // namespace LevelGen
