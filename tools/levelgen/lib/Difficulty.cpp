/*
 * Measures a board by solving it and by letting the simple player try it repeatedly, then folds
 * the figures into one score. The figures can also be written as a comma-separated table and read
 * back; the writer and the reader depend on the same column order.
 */
#include "Difficulty.h"

#include "Solver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

namespace LevelGen {
namespace {

// The simple player does not plan, so hiding balls costs it little; a player who plans loses part
// of the board. Each hidden ball counts this much.
constexpr double kHiddenBallWeight = 0.2;

} // namespace

LevelFigures MeasureLevel(int level, const Board& board, int hidden, const MeasureOptions& options)
{
    LevelFigures f;
    f.level = level;
    f.bottles = static_cast<int>(board.size());
    f.hidden = hidden;
    std::set<int> colors;
    for (const Bottle& bottle : board)
        for (int slot = 0; slot < kSlots; ++slot) {
            if (bottle[slot] < 0) {
                ++f.freeSlots;
                continue;
            }
            colors.insert(bottle[slot]);
            f.hiddenBalls += slot < hidden ? 1 : 0;
        }
    f.colors = static_cast<int>(colors.size());
    const SolveResult result = Solve(board);
    f.expanded = result.expanded;
    // An unsolved board keeps optimalPours at -1, which stays distinct from the 0 of a board that
    // starts solved.
    if (result.solved)
        f.optimalPours = static_cast<int>(result.moves.size());
    f.greedyShare = GreedySolveShare(board, hidden, options.runs, options.seed, options.player);
    return f;
}

double DifficultyScore(const LevelFigures& f)
{
    // For 20 pours, a share of 0.25, 999 expansions and 4 hidden balls this gives 20 + 15 + 6 +
    // 0.8 = 41.8. The added 1 keeps the logarithm finite at zero expansions, and an unsolved board
    // counts 0 pours.
    return std::max(0, f.optimalPours) + 20.0 * (1.0 - f.greedyShare) +
           2.0 * std::log10(1.0 + static_cast<double>(f.expanded)) + kHiddenBallWeight * f.hiddenBalls;
}

std::string FormatFiguresTable(const std::vector<LevelFigures>& table)
{
    std::string out = "level,colors,bottles,free_slots,hidden,hidden_balls,optimal_pours,expanded,greedy_share,score\n";
    char line[160];
    for (const LevelFigures& f : table) {
        std::snprintf(line, sizeof line, "%d,%d,%d,%d,%d,%d,%d,%zu,%.3f,%.2f\n", f.level, f.colors, f.bottles,
                      f.freeSlots, f.hidden, f.hiddenBalls, f.optimalPours, f.expanded, f.greedyShare,
                      DifficultyScore(f));
        out += line;
    }
    return out;
}

std::vector<LevelFigures> ParseFiguresTable(const std::string& text)
{
    std::vector<LevelFigures> table;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        LevelFigures f;
        double score = 0;
        // The header and incomplete lines convert fewer than ten fields and are dropped. The score
        // is read only to complete the count; DifficultyScore can work it out again from the other
        // figures.
        if (std::sscanf(line.c_str(), "%d,%d,%d,%d,%d,%d,%d,%zu,%lf,%lf", &f.level, &f.colors, &f.bottles,
                        &f.freeSlots, &f.hidden, &f.hiddenBalls, &f.optimalPours, &f.expanded, &f.greedyShare,
                        &score) == 10)
            table.push_back(f);
    }
    return table;
}

} // namespace LevelGen
