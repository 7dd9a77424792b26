#pragma once
// Figures that stand for how hard a level is: the shortest solution, the solver's work on it, and
// how often a simple player (PlayerModel.h) clears it without the extra bottle; and one score
// made of them, the difficulty the level curve is shaped by.
#include "BallBoard.h"
#include "PlayerModel.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace LevelGen {

struct LevelFigures {
    int level = 0;
    int colors = 0;
    int bottles = 0;
    int freeSlots = 0;
    int hidden = 0;      // the map's hidden count
    int hiddenBalls = 0; // balls that start hidden
    int optimalPours = -1; // -1: not solved within the budget
    std::size_t expanded = 0;
    double greedyShare = 0.0;
};

struct MeasureOptions {
    int runs = 200;
    uint64_t seed = 1;
    PlayerModelOptions player;
};

LevelFigures MeasureLevel(int level, const Board& board, int hidden, const MeasureOptions& options = {});

// The figures combined into one number, higher is harder: the optimal pours, plus up to 20 for a
// level the simple player never clears, plus twice the solver's work in powers of ten, plus a fifth
// of a point per hidden ball.
double DifficultyScore(const LevelFigures& figures);

// One line per level, with a header: level,colors,bottles,free_slots,hidden,hidden_balls,
// optimal_pours,expanded,greedy_share,score.
std::string FormatFiguresTable(const std::vector<LevelFigures>& table);
// Lines that cannot be read are skipped.
std::vector<LevelFigures> ParseFiguresTable(const std::string& text);

} // namespace LevelGen
