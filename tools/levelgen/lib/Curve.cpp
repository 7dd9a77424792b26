/*
 * Lays boards out along a designed difficulty wave and decides how many balls each level hides.
 * ArrangeLevels walks the levels in runs of equal colour count, scores each board, sorts the
 * boards by score and the places by CurveTarget, then pairs the two orders up. The hidden count
 * depends on the level number alone, so it is set after the boards have moved.
 */
#include "Curve.h"

#include "Difficulty.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace LevelGen {
namespace {

// The wave inside a block, by place 1 … 10: a gentle climb to the ninth, then a breather.
constexpr double kWave[kBlock] = {-0.45, -0.35, -0.25, -0.15, -0.05, 0.05, 0.15, 0.3, 0.5, -0.6};
// How far the wave reaches, as a share of the run of one colour count.
constexpr double kWaveReach = 0.25;

// The order in which the places of a block get hidden balls as the game goes on.
constexpr int kHiddenPlaces[] = {9, 7, 5, 8, 3, 6, 4, 2};
constexpr int kLateStart = 300;
constexpr int kLateEnd = 3000;

int ColorCount(const Board& board)
{
    std::set<int> colors;
    for (const Bottle& bottle : board)
        for (int8_t ball : bottle)
            if (ball >= 0)
                colors.insert(ball);
    return static_cast<int>(colors.size());
}

} // namespace

int PlaceInBlock(int level)
{
    return (level - 1) % kBlock + 1;
}

double CurveTarget(int level, int first, int last)
{
    // A run of a single level has no span to divide by, so its rise is 0.
    const double rise = last > first ? static_cast<double>(level - first) / (last - first) : 0.0;
    // In a run from 6 to 11, level 9 gets 0.6 + 0.25 * 0.5 = 0.725 and level 10 gets 0.8 - 0.25 *
    // 0.6 = 0.65, so the tenth level takes an easier board than the ninth.
    return rise + kWaveReach * kWave[PlaceInBlock(level) - 1];
}

int CurveHidden(int level)
{
    const int place = PlaceInBlock(level);
    if (level < 5 || place == 1 || place == kBlock)
        return 0;
    if (level < 100)
        return place == 5 || place == 7 ? 1 : 0;
    if (level < kLateStart) {
        if (place == kPeakInBlock)
            return 2;
        return place == 5 || place == 7 ? 1 : 0;
    }
    // Past 300: from two hidden places a block to all eight, and deeper, in steps over the game.
    const double t = std::min(1.0, static_cast<double>(level - kLateStart) / (kLateEnd - kLateStart));
    // At level 300 this is 3, so places 9, 7 and 5 hide balls; t = 1 gives 3 + 5 = 8, the length
    // of kHiddenPlaces.
    const int places = 3 + static_cast<int>(t * 5.99);
    const int rank = static_cast<int>(std::find(std::begin(kHiddenPlaces), std::end(kHiddenPlaces), place) - std::begin(kHiddenPlaces));
    if (rank >= places)
        return 0;
    if (place == kPeakInBlock)
        return t < 0.25 ? 2 : 3;
    if (rank == 1 && t >= 0.6)
        return 3;
    return t < 0.4 ? 1 : 2;
}

void ArrangeLevels(std::vector<GeneratedLevel>& levels, const std::function<double(const GeneratedLevel&)>& difficulty)
{
    std::size_t first = 0;
    while (first < levels.size() && levels[first].level < kFirstArrangedLevel)
        ++first;
    while (first < levels.size()) {
        const int colors = ColorCount(levels[first].board);
        std::size_t last = first;
        while (last + 1 < levels.size() && ColorCount(levels[last + 1].board) == colors)
            ++last;
        const int firstLevel = levels[first].level, lastLevel = levels[last].level;
        std::vector<std::size_t> boards(last - first + 1), places(last - first + 1);
        std::vector<double> score(boards.size());
        // Scores are taken before this run is renumbered, because the callback may look a board up
        // by its level number.
        for (std::size_t i = 0; i < boards.size(); ++i)
            score[i] = difficulty(levels[first + i]);
        std::iota(boards.begin(), boards.end(), 0);
        std::iota(places.begin(), places.end(), 0);
        // A stable sort keeps boards of equal score in their incoming order, so the layout is
        // repeatable.
        std::stable_sort(boards.begin(), boards.end(), [&](std::size_t a, std::size_t b) { return score[a] < score[b]; });
        // Targets are computed from offsets, which assumes that the levels of a run are numbered
        // consecutively.
        std::stable_sort(places.begin(), places.end(), [&](std::size_t a, std::size_t b) {
            return CurveTarget(firstLevel + static_cast<int>(a), firstLevel, lastLevel) <
                   CurveTarget(firstLevel + static_cast<int>(b), firstLevel, lastLevel);
        });
        // The run is built apart, since writing in place would overwrite boards that are still to
        // be copied.
        std::vector<GeneratedLevel> run(boards.size());
        for (std::size_t k = 0; k < boards.size(); ++k) {
            GeneratedLevel& out = run[places[k]];
            out = levels[first + boards[k]];
            out.level = firstLevel + static_cast<int>(places[k]);
        }
        for (std::size_t i = 0; i < run.size(); ++i) {
            run[i].hidden = CurveHidden(run[i].level);
            levels[first + i] = std::move(run[i]);
        }
        first = last + 1;
    }
}

double BoardDifficulty(const Board& board)
{
    return DifficultyScore(MeasureLevel(0, board, 0));
}

} // namespace LevelGen
