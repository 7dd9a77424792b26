#include "PlayerModel.h"

#include "Random.h"

#include <unordered_set>
#include <vector>

namespace LevelGen {
namespace {

constexpr int8_t kUnknown = -2;

// The board with what the player knows of it: bit i of a bottle's mask is set while slot i is hidden.
struct Seen {
    Board board;
    std::vector<uint8_t> hidden;
};

int CountBalls(const Bottle& bottle)
{
    int n = 0;
    while (n < kSlots && bottle[n] >= 0)
        ++n;
    return n;
}

int8_t Shown(const Seen& seen, int bottle, int slot)
{
    return (seen.hidden[bottle] >> slot) & 1 ? kUnknown : seen.board[bottle][slot];
}

bool IsFullOfOneColor(const Bottle& bottle)
{
    return bottle[0] >= 0 && bottle[1] == bottle[0] && bottle[2] == bottle[0] && bottle[3] == bottle[0];
}

// Balls of the top colour the player can see on top of each other.
int ShownTopRun(const Seen& seen, int bottle)
{
    const int count = CountBalls(seen.board[bottle]);
    if (count == 0)
        return 0;
    const int8_t top = Shown(seen, bottle, count - 1);
    if (top == kUnknown)
        return 1;
    int run = 1;
    while (run < count && Shown(seen, bottle, count - 1 - run) == top)
        ++run;
    return run;
}

// Every shown ball of the bottle is one colour and none is hidden.
bool LooksSorted(const Seen& seen, int bottle)
{
    const int count = CountBalls(seen.board[bottle]);
    return count > 0 && seen.hidden[bottle] == 0 && ShownTopRun(seen, bottle) == count;
}

uint64_t Hash(const Board& board)
{
    uint64_t h = 1469598103934665603ULL;
    for (const Bottle& bottle : board)
        for (int8_t ball : bottle)
            h = (h ^ static_cast<uint8_t>(ball)) * 1099511628211ULL;
    return h;
}

// How good a pour looks from what is on screen; below 0 means the player would not make it.
int Appeal(const Seen& seen, Pour pour)
{
    const Bottle& source = seen.board[pour.from];
    const Bottle& target = seen.board[pour.to];
    if (IsFullOfOneColor(source))
        return -1;
    const int sourceCount = CountBalls(source);
    const int targetCount = CountBalls(target);
    const int run = ShownTopRun(seen, pour.from);
    const int room = kSlots - targetCount;
    const int moved = run < room ? run : room;
    if (targetCount == 0) {
        if (LooksSorted(seen, pour.from))
            return -1; // moving a sorted bottle into an empty one changes nothing
        int score = 2;
        if (moved == sourceCount)
            score -= 1;
        if (moved < sourceCount && (seen.hidden[pour.from] >> (sourceCount - moved - 1)) & 1)
            score += 3; // uncovers a hidden ball
        return score;
    }
    const int8_t top = Shown(seen, pour.from, sourceCount - 1);
    if (top == kUnknown || Shown(seen, pour.to, targetCount - 1) != top)
        return -1; // the player cannot see that the colours match
    int score = 10 + moved;
    if (moved < run)
        score -= 6; // splits the run
    if (targetCount + moved == kSlots && LooksSorted(seen, pour.to))
        score += 40; // finishes a bottle
    if (moved == sourceCount)
        score += 3; // frees a bottle
    else if ((seen.hidden[pour.from] >> (sourceCount - moved - 1)) & 1)
        score += 4;
    return score;
}

void Apply(Seen& seen, Pour pour)
{
    ApplyPour(seen.board, pour);
    const int count = CountBalls(seen.board[pour.from]);
    if (count > 0)
        seen.hidden[pour.from] &= static_cast<uint8_t>(~(1u << (count - 1)));
    for (std::size_t b = 0; b < seen.board.size(); ++b)
        if (IsFullOfOneColor(seen.board[b]))
            seen.hidden[b] = 0;
}

struct Step {
    Seen before;
    Pour pour;
};

} // namespace

PlayerRun PlayGreedy(const Board& board, int hidden, uint64_t seed, const PlayerModelOptions& options)
{
    Rng rng(seed);
    Seen seen{board, std::vector<uint8_t>(board.size(), 0)};
    for (std::size_t b = 0; b < board.size(); ++b)
        for (int slot = 0; slot < hidden && slot < kSlots; ++slot)
            if (board[b][slot] >= 0)
                seen.hidden[b] |= static_cast<uint8_t>(1u << slot);
    PlayerRun run;
    std::unordered_set<uint64_t> visited{Hash(seen.board)};
    std::vector<Step> path;
    const int n = static_cast<int>(board.size());
    std::vector<Pour> best;
    while (run.pours < options.maxPours) {
        if (IsSolved(seen.board)) {
            run.solved = true;
            return run;
        }
        best.clear();
        int bestScore = -1;
        for (int from = 0; from < n; ++from)
            for (int to = 0; to < n; ++to) {
                const Pour pour{from, to};
                if (!IsPourLegal(seen.board, pour))
                    continue;
                const int score = Appeal(seen, pour);
                if (score < 0 || score < bestScore)
                    continue;
                Board next = seen.board;
                ApplyPour(next, pour);
                if (visited.count(Hash(next)))
                    continue;
                if (score > bestScore) {
                    bestScore = score;
                    best.clear();
                }
                best.push_back(pour);
            }
        if (best.empty()) {
            if (path.empty() || run.undos >= options.undoBudget)
                return run;
            seen = path.back().before; // the board left stays in `visited`, so it is not tried again
            path.pop_back();
            ++run.undos;
            continue;
        }
        const Pour pour = best[static_cast<std::size_t>(rng.Below(static_cast<int>(best.size())))];
        path.push_back({seen, pour});
        Apply(seen, pour);
        visited.insert(Hash(seen.board));
        ++run.pours;
    }
    return run;
}

double GreedySolveShare(const Board& board, int hidden, int runs, uint64_t seed, const PlayerModelOptions& options)
{
    if (runs <= 0)
        return 0.0;
    int solved = 0;
    for (int i = 1; i <= runs; ++i)
        solved += PlayGreedy(board, hidden, seed * 1000003ULL + static_cast<uint64_t>(i), options).solved ? 1 : 0;
    return static_cast<double>(solved) / runs;
}

} // namespace LevelGen
