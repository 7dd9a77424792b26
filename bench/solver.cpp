// Solver speed on shipped levels by size, against a plain A* reference, and the hint listing.
#include "Solver.h"
#include "engine/resources/Resources.h"
#include "game/board/MoveSearch.h"
#include "game/level/ControllerIngame.h"
#include "data/runtime/TableMap.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>

namespace {

// The shipped levels are loaded once into a static list, and the benchmarks time LevelGen::Solve
// over them, either on samples picked by bottle count or on the whole set. Sample hands out
// pointers into that list, which stay valid because it never changes after it is built. RunSample
// does the measuring for the sampled benchmarks, whose Arg is the bottle count. The last benchmark
// leaves the solver and times the game's own move listing on a board built from a level's raw
// rows.
struct ShippedLevel {
    int level;
    TableMap map;
    LevelGen::Board board;
};

const std::vector<ShippedLevel>& Shipped()
{
    static const std::vector<ShippedLevel> levels = [] {
        Engine::Resources::SetRoots({std::string(BALLPOUR_SOURCE_DIR) + "/assets"});
        std::vector<ShippedLevel> out;
        // Has no upper bound: the first name that is missing or does not parse ends the list.
        // Level numbers must therefore run without gaps from 1; if level_0007 were absent, only
        // six levels would be used.
        for (int level = 1;; ++level) {
            char name[48];
            std::snprintf(name, sizeof name, "Table/Output/level_%04d", level);
            const auto text = Engine::Resources::LoadText(name);
            std::string error;
            const auto map = text ? ParseTableMap(*text, error) : std::nullopt;
            if (!map)
                break;
            out.push_back({level, *map, LevelGen::BoardFromRows(map->b)});
        }
        return out;
    }();
    return levels;
}

// Up to `count` shipped levels with this many bottles, spread over the set.
std::vector<const ShippedLevel*> Sample(std::size_t bottles, std::size_t count)
{
    std::vector<const ShippedLevel*> all;
    for (const auto& level : Shipped())
        if (level.board.size() == bottles)
            all.push_back(&level);
    // With fewer matches than asked for, all are taken; with none, n is 0 and the loop below never
    // divides by it.
    const std::size_t n = std::min(count, all.size());
    std::vector<const ShippedLevel*> out;
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(all[i * all.size() / n]);
    return out;
}

// One iteration solves the entire sample, so the benchmark's own time is for up to 60 levels
// together. The solves are also timed one by one, which is where the median and maximum come from.
void RunSample(benchmark::State& state, LevelGen::SolveOptions options, std::size_t sampleSize)
{
    const auto sample = Sample(static_cast<std::size_t>(state.range(0)), sampleSize);
    std::vector<double> times;
    std::size_t expanded = 0, solved = 0, moves = 0, solves = 0;
    for (auto _ : state) {
        for (const ShippedLevel* level : sample) {
            const auto start = std::chrono::steady_clock::now();
            const auto result = LevelGen::Solve(level->board, options);
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            benchmark::DoNotOptimize(result.moves.data());
            expanded += result.expanded;
            solved += result.solved ? 1 : 0;
            moves += result.moves.size();
            ++solves;
        }
    }
    // Holds one time per level and iteration, so a level solved in three iterations counts three
    // times. For an even count the median is the upper middle value: of 60 times, the 31st
    // smallest.
    std::sort(times.begin(), times.end());
    state.counters["levels"] = static_cast<double>(sample.size());
    state.counters["median_ms"] = times.empty() ? 0.0 : times[times.size() / 2];
    state.counters["max_ms"] = times.empty() ? 0.0 : times.back();
    // The floor of 1 keeps an empty sample from dividing by zero; its counters read 0.
    state.counters["expanded_per_level"] = static_cast<double>(expanded) / std::max<std::size_t>(1, solves);
    state.counters["solved_share"] = static_cast<double>(solved) / std::max<std::size_t>(1, solves);
    // Divided by the successful solves, not by all of them, unlike the two averages above.
    state.counters["moves_per_level"] = static_cast<double>(moves) / std::max<std::size_t>(1, solved);
}

void BM_SolvePruned(benchmark::State& state)
{
    RunSample(state, {LevelGen::SearchMethod::Pruned, 2}, 60);
}
BENCHMARK(BM_SolvePruned)->Arg(5)->Arg(8)->Arg(11)->Arg(14)->Unit(benchmark::kMillisecond);

void BM_SolvePrunedWeighted(benchmark::State& state)
{
    // Differs from BM_SolvePruned only in the second option, 3 in place of 2, so its 14-bottle
    // figures can be set beside that benchmark's.
    RunSample(state, {LevelGen::SearchMethod::Pruned, 3}, 60);
}
BENCHMARK(BM_SolvePrunedWeighted)->Arg(14)->Unit(benchmark::kMillisecond);

// The reference: same levels, exact states, every legal pour, misplaced balls as the estimate.
void BM_SolvePlainAStar(benchmark::State& state)
{
    LevelGen::SolveOptions options{LevelGen::SearchMethod::PlainAStar, 2};
    // Bounds the work of a search that may not finish; levels given up show as a solved_share
    // below 1.
    options.maxExpanded = 2'000'000;
    RunSample(state, options, 60);
}
// A single pass, so the median and maximum rest on one solve per level.
BENCHMARK(BM_SolvePlainAStar)->Arg(5)->Arg(8)->Arg(11)->Arg(14)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SolveAllShipped(benchmark::State& state)
{
    std::size_t solved = 0, expanded = 0, moves = 0;
    for (auto _ : state)
        for (const auto& level : Shipped()) {
            // The same options as BM_SolvePruned, here without sampling.
            const auto result = LevelGen::Solve(level.board, {LevelGen::SearchMethod::Pruned, 2});
            solved += result.solved ? 1 : 0;
            expanded += result.expanded;
            moves += result.moves.size();
        }
    state.counters["levels"] = static_cast<double>(Shipped().size());
    // Totals over every level: a faster search must expand the same states and find the same lengths.
    state.counters["expanded"] = static_cast<double>(expanded) / static_cast<double>(state.iterations());
    // Dividing by the iterations keeps these totals per pass, so they stay comparable if the fixed
    // count of 1 is changed.
    state.counters["moves"] = static_cast<double>(moves) / static_cast<double>(state.iterations());
    state.counters["solved"] = static_cast<double>(solved) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SolveAllShipped)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GetEnableMoveData(benchmark::State& state)
{
    // The last shipped level (14 bottles) with the extra bottle: 15 bottles.
    const ShippedLevel& level = Shipped().back();
    std::vector<BottleData> board;
    for (const auto& row : level.map.b)
        board.emplace_back(Controller::Ingame::GetNewBallDatas(row, level.map.h));
    board.emplace_back(Controller::Ingame::GetNewBallDatas({-1, -1, -1, -1}, 0));
    std::size_t candidates = 0;
    for (auto _ : state) {
        // The list is made and freed within each iteration, so its memory cost is part of the
        // figure.
        auto list = BoardQuery::GetEnableMoveData(board);
        candidates = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["bottles"] = static_cast<double>(board.size());
    state.counters["candidates"] = static_cast<double>(candidates);
}
BENCHMARK(BM_GetEnableMoveData)->Unit(benchmark::kMicrosecond);

} // namespace
