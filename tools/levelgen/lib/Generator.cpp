/*
 * Produces the level set in stages: worker threads build candidate boards for each level, one
 * thread then picks a board per level in ascending order, and an optional last stage scores the
 * picks in parallel and rearranges them. Picking runs on the calling thread because each choice
 * depends on the shapes taken by earlier levels. The random streams depend on seed, level and
 * attempt, not on which thread runs them, so the thread count does not change the result.
 */
#include "Generator.h"

#include "BoardShape.h"
#include "Curve.h"
#include "Random.h"
#include "Solver.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <unordered_set>

namespace LevelGen {
namespace {

struct Candidate {
    Board board;
    std::vector<Pour> solution;
    int score = 0;
    uint64_t shape = 0;
};

// First level of each colour count.
struct Band {
    int firstLevel;
    int colors;
};
constexpr Band kBands[] = {{3, 3}, {6, 4}, {12, 5}, {22, 6}, {38, 7}, {60, 8}, {90, 9}, {130, 10}, {185, 11}, {260, 12}};
constexpr int kLastLevelOfCurve = 3000;

// From level 5 on, every fifth level hides balls: 995 gets 2, 1000 gets 3 and 1005 gets 2 again;
// from level 400 on, levels such as 403 also get 1. With arranging on, ArrangeLevels replaces
// these counts from level 3 up.
int HiddenFor(int level)
{
    if (level < 5)
        return 0;
    if (level % 5 == 0) {
        if (level >= 1000 && level % 20 == 0)
            return 3;
        return level >= 200 ? 2 : 1;
    }
    if (level >= 400 && level % 5 == 3)
        return 1;
    return 0;
}

// Later levels choose among more boards, so that their hardest picks reach further.
int CandidatesFor(int level, int base)
{
    // Grows from base to three times base: with base 16, level 1500 gets 16 + 32 * 1500 / 3000 =
    // 32. Multiplying before the integer division keeps the small steps.
    return base + 2 * base * std::min(level, kLastLevelOfCurve) / kLastLevelOfCurve;
}

Board RandomBoard(const LevelPlan& plan, Rng& rng)
{
    std::vector<int8_t> balls;
    for (int c = 0; c < plan.colors; ++c)
        for (int i = 0; i < kSlots; ++i)
            balls.push_back(static_cast<int8_t>(c));
    // A Fisher-Yates shuffle on the project's own Rng; std::shuffle may give different orders
    // under different standard libraries.
    for (int i = static_cast<int>(balls.size()) - 1; i > 0; --i)
        std::swap(balls[i], balls[rng.Below(i + 1)]);
    Board board;
    for (int b = 0; b < plan.colors; ++b)
        board.push_back({balls[4 * b], balls[4 * b + 1], balls[4 * b + 2], balls[4 * b + 3]});
    for (int e = 0; e < plan.empties; ++e)
        board.push_back(kEmptyBottle);
    return board;
}

bool HasCompleteBottle(const Board& board)
{
    for (const Bottle& b : board)
        if (b[0] >= 0 && b[1] == b[0] && b[2] == b[0] && b[3] == b[0])
            return true;
    return false;
}

// The candidates of one level, easiest first; deterministic for (seed, level, attempt).
std::vector<Candidate> MakeCandidates(uint64_t seed, const LevelPlan& plan, int attempt, int count)
{
    // Attempt 0 belongs to the parallel pass and retries count from 1, so a retry draws a fresh
    // stream instead of repeating the same boards.
    Rng rng(seed ^ (static_cast<uint64_t>(plan.level) * 0xD1B54A32D192ED03ULL) ^ (static_cast<uint64_t>(attempt) << 48));
    std::vector<Candidate> list;
    SolveOptions options;
    options.weightHalves = 2;
    options.maxExpanded = 300'000;
    int tries = 0;
    // Boards with a complete bottle or without a solution within the budget use up tries, so the
    // list can come back short or even empty.
    while (static_cast<int>(list.size()) < count && tries++ < count * 20) {
        Candidate c;
        c.board = RandomBoard(plan, rng);
        if (HasCompleteBottle(c.board))
            continue;
        const SolveResult result = Solve(c.board, options);
        if (!result.solved)
            continue;
        c.solution = result.moves;
        const int length = static_cast<int>(c.solution.size());
        // Pours beyond the lower bound weigh three times extra: 20 pours with a bound of 15 score
        // 35, while 22 pours with a bound of 22 score 22.
        c.score = length + 3 * (length - LowerBound(c.board));
        c.shape = ShapeKey(c.board);
        list.push_back(std::move(c));
    }
    // std::sort does not keep the order of equals, so the shape key settles ties in score.
    std::sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) {
        return a.score != b.score ? a.score < b.score : a.shape < b.shape;
    });
    return list;
}

} // namespace

LevelPlan PlanLevel(int level)
{
    LevelPlan plan;
    plan.level = level;
    if (level <= 2) {
        plan.colors = 2;
        plan.empties = 1;
        return plan;
    }
    std::size_t band = 0;
    while (band + 1 < std::size(kBands) && level >= kBands[band + 1].firstLevel)
        ++band;
    plan.colors = kBands[band].colors;
    plan.empties = 2;
    plan.hidden = HiddenFor(level);
    double base;
    if (band + 1 < std::size(kBands)) {
        const double span = kBands[band + 1].firstLevel - kBands[band].firstLevel;
        // Level 30 lies halfway from 22 to 38, so base is 0.45 and, with the rhythm's -0.1, its
        // rank is 0.35.
        base = 0.2 + 0.5 * (level - kBands[band].firstLevel) / span;
    } else {
        const double span = kLastLevelOfCurve - kBands[band].firstLevel;
        base = 0.3 + 0.65 * std::min(1.0, (level - kBands[band].firstLevel) / span);
    }
    // Five-level rhythm: a breather, two steps up, a peak, then the hidden-ball level.
    constexpr double kRhythm[5] = {-0.1, -0.15, 0.0, 0.1, 0.2}; // by level % 5
    // Level 2999 would reach about 1.15; the clamp keeps the rank usable as a position in the
    // candidate list.
    plan.rank = std::clamp(base + kRhythm[level % 5], 0.0, 1.0);
    return plan;
}

Board TutorialBoard(int level)
{
    // Level 1: 0->2, 1->0, 2->1 (one ball each). Level 2: 0->2, 1->0, 1->2 (two balls each).
    if (level == 1)
        return {{0, 0, 0, 1}, {1, 1, 1, 0}, kEmptyBottle};
    if (level == 2)
        return {{0, 0, 1, 1}, {1, 1, 0, 0}, kEmptyBottle};
    return {};
}

std::vector<GeneratedLevel> GenerateLevels(const GeneratorOptions& options)
{
    const int count = std::max(0, options.count);
    std::vector<std::vector<Candidate>> candidates(static_cast<std::size_t>(count));
    std::atomic<int> next{3};
    auto work = [&] {
        // Each worker writes only the slots of the levels it drew from the counter, and the vector
        // already has its full size, so no lock is needed.
        for (int level = next++; level <= count; level = next++)
            candidates[level - 1] = MakeCandidates(options.seed, PlanLevel(level), 0, CandidatesFor(level, options.candidates));
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < std::max(1, options.threads); ++t)
        pool.emplace_back(work);
    work();
    for (auto& thread : pool)
        thread.join();

    std::vector<GeneratedLevel> levels;
    std::unordered_set<uint64_t> shapes;
    for (int level = 1; level <= count; ++level) {
        GeneratedLevel out;
        out.level = level;
        if (level <= 2) {
            out.board = TutorialBoard(level);
            out.solution = Solve(out.board, {SearchMethod::Pruned, 2}).moves;
            shapes.insert(ShapeKey(out.board));
            levels.push_back(std::move(out));
            continue;
        }
        const LevelPlan plan = PlanLevel(level);
        out.hidden = plan.hidden;
        for (int attempt = 1;; ++attempt) {
            auto& list = candidates[level - 1];
            // Start at the planned rank and take the nearest candidate that is new.
            const int n = static_cast<int>(list.size());
            // With 16 candidates and rank 0.5 this is 8, and the search goes 8, 9, 7, 10, 6 and so
            // on. An empty list skips the search and goes straight to a new batch.
            const int wanted = static_cast<int>(std::lround(plan.rank * (n - 1)));
            int chosen = -1;
            for (int d = 0; d < n && chosen < 0; ++d) {
                for (int i : {wanted + d, wanted - d})
                    if (chosen < 0 && i >= 0 && i < n && !shapes.count(list[i].shape))
                        chosen = i;
            }
            if (chosen >= 0) {
                shapes.insert(list[chosen].shape);
                out.board = list[chosen].board;
                out.solution = list[chosen].solution;
                break;
            }
            list = MakeCandidates(options.seed, plan, attempt, CandidatesFor(level, options.candidates));
        }
        levels.push_back(std::move(out));
        if (options.progress && level % 100 == 0)
            options.progress(level);
    }
    if (options.arrange) {
        std::vector<double> scores(levels.size());
        std::atomic<std::size_t> nextScore{0};
        auto score = [&] {
            for (std::size_t i = nextScore++; i < levels.size(); i = nextScore++)
                scores[i] = BoardDifficulty(levels[i].board);
        };
        std::vector<std::thread> scorers;
        for (int t = 1; t < std::max(1, options.threads); ++t)
            scorers.emplace_back(score);
        score();
        for (auto& thread : scorers)
            thread.join();
        ArrangeLevels(levels, [&](const GeneratedLevel& level) { return scores[static_cast<std::size_t>(level.level - 1)]; });
    }
    return levels;
}

} // namespace LevelGen
