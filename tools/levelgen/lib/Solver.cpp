/*
 * Finds pours by best-first search over boards packed to 16 bits a bottle. Solve builds a Search,
 * whose Run pops the most promising node from the open list, tests it for the goal and otherwise
 * passes its pours to Expand. Expand queues a resulting state only if the seen table has not met
 * it at the same or a smaller depth. Nodes stay in one vector and name their parent by index, so
 * the solution is read by walking back from the goal. The search method sets the state key, the
 * estimate and the pours tried, and these three must match.
 */
#include "Solver.h"

#include <algorithm>
#include <array>

namespace LevelGen {
namespace {

// A bottle packed into 16 bits: slot i in bits 4i..4i+3 as colour + 1, 0 for an empty slot.
using Code = uint16_t;

// Facts about one bottle, worked out beforehand for every code so that the search never unpacks
// slots for them.
struct CodeInfo {
    uint8_t count;  // balls
    uint8_t top;    // top colour + 1 (0 when empty)
    uint8_t run;    // length of the top run
    uint8_t runs;   // number of runs
    uint8_t bottom; // bottom colour + 1
    bool complete;
};

// The table is filled on the first call; C++ guards that initialisation, so solver threads can
// share the table, which is only read afterwards.
const std::array<CodeInfo, 65536>& InfoTable()
{
    static const auto table = [] {
        std::array<CodeInfo, 65536> t{};
        for (uint32_t code = 0; code < 65536; ++code) {
            CodeInfo info{};
            int slot[kSlots];
            for (int i = 0; i < kSlots; ++i)
                slot[i] = (code >> (4 * i)) & 0xF;
            // Counting stops at the first empty slot. Code 0x0533 gives count 3, bottom 3, top 5,
            // run 1 and runs 2.
            while (info.count < kSlots && slot[info.count] != 0)
                ++info.count;
            if (info.count > 0) {
                info.top = static_cast<uint8_t>(slot[info.count - 1]);
                info.bottom = static_cast<uint8_t>(slot[0]);
                info.runs = 1;
                for (int i = 1; i < info.count; ++i)
                    info.runs += slot[i] != slot[i - 1] ? 1 : 0;
                for (int i = info.count - 1; i >= 0 && slot[i] == info.top; --i)
                    ++info.run;
                info.complete = info.count == kSlots && info.runs == 1;
            }
            t[code] = info;
        }
        return t;
    }();
    return table;
}

struct State {
    std::array<Code, kMaxBottles> codes{};
};

// The parent is an index, not a pointer, because the node vector moves its elements when it grows.
// The from and to fields hold the pour that led here.
struct Node {
    State state;
    uint32_t parent;
    uint16_t g;
    uint8_t from;
    uint8_t to;
};

// Negative entries are empty slots. Colours 2, 2, 4 from the bottom up become 0x0533; a colour
// must be at most 14 to fit its four bits.
Code Encode(const Bottle& bottle)
{
    Code code = 0;
    for (int i = 0; i < kSlots; ++i)
        if (bottle[i] >= 0)
            code |= static_cast<Code>((bottle[i] + 1) << (4 * i));
    return code;
}

uint64_t Mix(uint64_t x)
{
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

// Packs four bottles into each word and mixes them in turn, so the order of the codes affects the
// result.
uint64_t HashCodes(const Code* codes, int n)
{
    uint64_t h = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < n; i += 4) {
        uint64_t word = 0;
        for (int j = 0; j < 4 && i + j < n; ++j)
            word |= static_cast<uint64_t>(codes[i + j]) << (16 * j);
        h = Mix(h ^ word) + 0x632BE59BD9B4E019ULL;
    }
    return h;
}

// Sorts a copy: the state itself must keep its order, because the recorded pours refer to bottle
// positions.
uint64_t Key(const State& state, int n, bool canonical)
{
    if (!canonical)
        return HashCodes(state.codes.data(), n);
    std::array<Code, kMaxBottles> sorted = state.codes;
    std::sort(sorted.begin(), sorted.begin() + n);
    return HashCodes(sorted.data(), n);
}

// With bottles 1,1,2 and 1,2 each has one run above the bottom, and the second bottom run of
// colour 1 adds one more, so the bound is 3.
int Bound(const State& state, int n)
{
    const auto& info = InfoTable();
    int h = 0;
    uint8_t bottoms[16] = {};
    for (int i = 0; i < n; ++i) {
        const CodeInfo& c = info[state.codes[i]];
        if (c.count == 0)
            continue;
        h += c.runs - 1;
        if (bottoms[c.bottom]++ > 0)
            ++h;
    }
    return h;
}

// Counts balls, not runs: a bottle 1,2,2,2 adds 3 here but 1 in Bound.
int Misplaced(const State& state, int n)
{
    int h = 0;
    for (int i = 0; i < n; ++i) {
        const Code code = state.codes[i];
        const int bottom = code & 0xF;
        for (int s = 1; s < kSlots; ++s) {
            const int ball = (code >> (4 * s)) & 0xF;
            h += ball != 0 && ball != bottom ? 1 : 0;
        }
    }
    return h;
}

// Open-addressing map from state key to the best depth seen.
class SeenTable {
public:
    // The size must stay a power of two, since the probing wraps around with a bit mask.
    SeenTable() { m_slots.resize(1 << 16); }

    // True when the key is new or reached with a smaller depth (and records it).
    bool Improve(uint64_t key, uint16_t g)
    {
        // Key 0 marks a free slot, so a hash of 0 is stored as 1; Best has to make the same
        // substitution.
        if (key == 0)
            key = 1;
        // At most half the slots are ever used, which guarantees a free slot to end each probe.
        // With 32,768 keys in 65,536 slots, the next call doubles the table first.
        if ((m_used + 1) * 2 > m_slots.size())
            Grow();
        std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = key & mask;; i = (i + 1) & mask) {
            Slot& slot = m_slots[i];
            if (slot.key == 0) {
                slot = {key, g};
                ++m_used;
                return true;
            }
            if (slot.key == key) {
                // An equal depth is refused too, so two pour orders that meet in one state at the
                // same depth queue it once.
                if (g >= slot.g)
                    return false;
                slot.g = g;
                return true;
            }
        }
    }

    // An unseen key gives UINT16_MAX, which no smaller depth can be confused with.
    uint16_t Best(uint64_t key) const
    {
        if (key == 0)
            key = 1;
        std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = key & mask;; i = (i + 1) & mask) {
            if (m_slots[i].key == key)
                return m_slots[i].g;
            if (m_slots[i].key == 0)
                return UINT16_MAX;
        }
    }

private:
    struct Slot {
        uint64_t key = 0;
        uint16_t g = 0;
    };

    // A slot's position depends on the mask, so every entry is inserted afresh. Improve counts
    // them again, hence the reset of m_used.
    void Grow()
    {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        m_used = 0;
        for (const Slot& slot : old)
            if (slot.key != 0)
                Improve(slot.key, slot.g);
    }

    std::vector<Slot> m_slots;
    std::size_t m_used = 0;
};

// Buckets of node indices by priority, then by estimate (smaller first: deeper nodes win ties).
class OpenList {
public:
    void Push(int priority, int h, uint32_t node)
    {
        if (priority >= static_cast<int>(m_buckets.size()))
            m_buckets.resize(static_cast<std::size_t>(priority) + 1);
        auto& byH = m_buckets[priority];
        if (h >= static_cast<int>(byH.size()))
            byH.resize(static_cast<std::size_t>(h) + 1);
        byH[h].push_back(node);
        // A new node may rank below the bucket being emptied, so the starting point for Pop has to
        // move back down.
        m_lowest = std::min(m_lowest, priority);
        ++m_size;
    }

    // m_lowest is never above the lowest filled bucket, so with m_size above zero the upward walk
    // must find a node. Within one estimate the newest node comes out first.
    bool Pop(uint32_t& node)
    {
        if (m_size == 0)
            return false;
        while (true) {
            auto& byH = m_buckets[m_lowest];
            for (auto& stack : byH) {
                if (!stack.empty()) {
                    node = stack.back();
                    stack.pop_back();
                    --m_size;
                    return true;
                }
            }
            ++m_lowest;
        }
    }

private:
    std::vector<std::vector<std::vector<uint32_t>>> m_buckets;
    int m_lowest = 0;
    std::size_t m_size = 0;
};

// Serves a single run: the nodes, seen table and open list are not cleared, so Solve makes a new
// Search for each call.
class Search {
public:
    Search(const Board& board, const SolveOptions& options) : m_options(options), m_n(static_cast<int>(board.size()))
    {
        for (int i = 0; i < m_n; ++i)
            m_start.codes[i] = Encode(board[i]);
        m_pruned = options.method == SearchMethod::Pruned;
    }

    SolveResult Run()
    {
        SolveResult result;
        // The parent UINT32_MAX marks the root and ends the walk back from the goal.
        m_nodes.push_back({m_start, UINT32_MAX, 0, 0, 0});
        m_seen.Improve(Key(m_start, m_n, m_pruned), 0);
        Push(0);
        uint32_t current;
        const auto& info = InfoTable();
        while (m_open.Pop(current)) {
            // This must be a copy: Expand appends to m_nodes, and a reference would dangle once
            // the vector reallocates.
            const Node node = m_nodes[current];
            if (m_pruned && m_seen.Best(Key(node.state, m_n, true)) < node.g)
                continue; // reached again more cheaply since it was queued
            // A zero estimate is only a quick first test. A bottle with three balls of one colour
            // also scores 0, but IsGoal rejects it.
            if (Estimate(node.state) == 0 && IsGoal(node.state)) {
                result.solved = true;
                for (uint32_t i = current; m_nodes[i].parent != UINT32_MAX; i = m_nodes[i].parent)
                    result.moves.push_back({m_nodes[i].from, m_nodes[i].to});
                std::reverse(result.moves.begin(), result.moves.end());
                result.expanded = m_expanded;
                return result;
            }
            // Giving up leaves both flags false and reports maxExpanded + 1, because the count
            // rises before the comparison.
            if (++m_expanded > m_options.maxExpanded) {
                result.expanded = m_expanded;
                return result;
            }
            for (int from = 0; from < m_n; ++from) {
                const CodeInfo& source = info[node.state.codes[from]];
                if (source.count == 0 || (m_pruned && source.complete))
                    continue;
                bool triedEmpty = false;
                for (int to = 0; to < m_n; ++to) {
                    if (to == from)
                        continue;
                    const CodeInfo& target = info[node.state.codes[to]];
                    if (target.count == kSlots || (target.count > 0 && target.top != source.top))
                        continue;
                    if (m_pruned && target.count == 0) {
                        // Moving a whole one-colour bottle into an empty one, or choosing another
                        // empty one, gives the same sorted bottles and thus no new state.
                        if (triedEmpty || source.runs == 1)
                            continue;
                        triedEmpty = true;
                    }
                    Expand(current, from, to);
                }
            }
        }
        // Reached only when the queue has run dry, not when the limit stopped the search.
        result.exhausted = true;
        result.expanded = m_expanded;
        return result;
    }

private:
    int Estimate(const State& state) const
    {
        return m_pruned ? Bound(state, m_n) : Misplaced(state, m_n);
    }

    bool IsGoal(const State& state) const
    {
        const auto& info = InfoTable();
        for (int i = 0; i < m_n; ++i) {
            const CodeInfo& c = info[state.codes[i]];
            if (c.count != 0 && !c.complete)
                return false;
        }
        return true;
    }

    void Push(uint32_t index)
    {
        const Node& node = m_nodes[index];
        const int h = Estimate(node.state);
        // Doubling g lets half weights stay whole numbers, which the buckets need as indices. For
        // g 5 and h 4, weightHalves 2 gives 18 and 3 gives 22.
        const int priority = m_pruned ? (2 * node.g + m_options.weightHalves * h) : (node.g + h);
        m_open.Push(priority, h, index);
    }

    void Expand(uint32_t parentIndex, int from, int to)
    {
        const auto& info = InfoTable();
        State next = m_nodes[parentIndex].state;
        const Code source = next.codes[from];
        const Code target = next.codes[to];
        const CodeInfo& s = info[source];
        const CodeInfo& t = info[target];
        // Pours as much of the top run as fits. From 0x0221 onto 0x0222 one ball moves: keep is 2,
        // the mask 0xFF leaves 0x0021, and adding 0x2000 makes the target 0x2222.
        const int moved = std::min<int>(s.run, kSlots - t.count);
        const int keep = s.count - moved;
        const Code mask = static_cast<Code>((1u << (4 * keep)) - 1);
        Code added = 0;
        for (int i = 0; i < moved; ++i)
            added |= static_cast<Code>(s.top << (4 * (t.count + i)));
        next.codes[from] = source & mask;
        next.codes[to] = target | added;
        const uint16_t g = static_cast<uint16_t>(m_nodes[parentIndex].g + 1);
        // Recording the depth before queueing keeps later, no shorter routes to this state out of
        // the open list.
        if (!m_seen.Improve(Key(next, m_n, m_pruned), g))
            return;
        m_nodes.push_back({next, parentIndex, g, static_cast<uint8_t>(from), static_cast<uint8_t>(to)});
        Push(static_cast<uint32_t>(m_nodes.size() - 1));
    }

    SolveOptions m_options;
    int m_n;
    bool m_pruned = true;
    State m_start;
    std::vector<Node> m_nodes;
    SeenTable m_seen;
    OpenList m_open;
    std::size_t m_expanded = 0;
};

} // namespace

// An empty board or one with too many bottles for a State yields the default result, neither
// solved nor exhausted, just like a search that gave up.
SolveResult Solve(const Board& board, const SolveOptions& options)
{
    if (board.empty() || board.size() > static_cast<std::size_t>(kMaxBottles))
        return {};
    return Search(board, options).Run();
}

int LowerBound(const Board& board)
{
    if (board.size() > static_cast<std::size_t>(kMaxBottles))
        return 0;
    State state;
    for (std::size_t i = 0; i < board.size(); ++i)
        state.codes[i] = Encode(board[i]);
    return Bound(state, static_cast<int>(board.size()));
}

} // namespace LevelGen
