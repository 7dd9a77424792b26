/*
 * Finds pour sequences by best-first search over packed board states. Search pops the most
 * promising node from OpenList, generates its pours through Expand, and lets SeenTable drop states
 * already reached at the same or a smaller depth; parent indices then give the moves back. The
 * pruned method uses order-free keys and the run-based Bound and skips pours that only rearrange
 * bottles, while the other method keeps bottle order and guides itself by Misplaced. Bottle facts
 * come from one shared lookup table.
 */
#include "Solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace LevelGen {
namespace {

// A bottle packed into 16 bits: slot i in bits 4i..4i+3 as colour + 1, 0 for an empty slot.
using Code = uint16_t;

// For code 0x2211 the count is 4, top 2, run 2, runs 2, bottom 1, and complete is false.
struct CodeInfo {
    uint8_t count;  // balls
    uint8_t top;    // top colour + 1 (0 when empty)
    uint8_t run;    // length of the top run
    uint8_t runs;   // number of runs
    uint8_t bottom; // bottom colour + 1
    bool complete;
};

// Built on first use for every possible code; C++ guarantees that a function-local static is
// initialised once even when several threads arrive together, as the generator's workers can.
const std::array<CodeInfo, 65536>& InfoTable()
{
    static const auto table = [] {
        std::array<CodeInfo, 65536> t{};
        for (uint32_t code = 0; code < 65536; ++code) {
            CodeInfo info{};
            int slot[kSlots];
            for (int i = 0; i < kSlots; ++i)
                slot[i] = (code >> (4 * i)) & 0xF;
            // Counting stops at the first empty slot, so bottles must be filled from slot 0
            // without gaps.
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

struct Node {
    State state;
    uint64_t key; // the seen-table key of the state
    uint32_t parent;
    uint16_t g;
    uint8_t h; // the estimate of the state
    uint8_t from;
    uint8_t to;
};

// The added 1 sets colour 0 apart from an empty slot, and four bits leave room for ids 0 to 14.
// The bottle {0, 0, 1, 1} becomes 0x2211.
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

// The key is a sum of one hash per bottle, so a pour updates it from the two bottles it changes.
// Canonical keys hash the code alone (the sum then ignores the bottles' order); exact keys hash it
// with the bottle's place.
uint64_t BottleHash(Code code, int place, bool canonical)
{
    const uint64_t word = canonical ? code : (static_cast<uint64_t>(place + 1) << 16 | code);
    return Mix(word + 0x9E3779B97F4A7C15ULL);
}

uint64_t Key(const State& state, int n, bool canonical)
{
    uint64_t key = 0;
    for (int i = 0; i < n; ++i)
        key += BottleHash(state.codes[i], i, canonical);
    return key;
}

// What one bottle adds to the bound: its runs above the bottom run.
int RunsAbove(const CodeInfo& c) { return c.count == 0 ? 0 : c.runs - 1; }

// Each run above the bottom one needs at least one pour, and of several bottles with the same
// bottom colour all but one must be emptied, which adds a pour each. {0, 0, 1, 1}, {1, 1, 0, 0}
// and an empty bottle give 1 + 1 = 2; that board takes 3 pours.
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

// Counts balls that differ from their bottle's bottom ball. These are balls rather than pours: {0,
// 1, 1, 1} gives 3, though one pour can move all three.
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

// Open-addressing map from state key to the best depth seen. It starts small and doubles at half
// load, so a short search touches little memory.
class SeenTable {
public:
    SeenTable() { m_slots.resize(kInitialSlots); }

    // True when the key is new or reached with a smaller depth (and records it).
    bool Improve(uint64_t key, uint16_t g)
    {
        // A zero key marks a free slot, so a state whose key is 0 is stored under 1.
        if (key == 0)
            key = 1;
        // At least half the slots stay free, so each probe loop is sure to meet its key or a free
        // slot. The size must stay a power of two for the mask: 1024 slots hold 512 keys, and the
        // next call doubles the table.
        if ((m_used + 1) * 2 > m_slots.size())
            Grow();
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = Home(key) & mask;; i = (i + 1) & mask) {
            Slot& slot = m_slots[i];
            if (slot.key == 0) {
                slot = {key, g};
                ++m_used;
                return true;
            }
            if (slot.key == key) {
                if (g >= slot.g)
                    return false;
                slot.g = g;
                return true;
            }
        }
    }

    uint16_t Best(uint64_t key) const
    {
        if (key == 0)
            key = 1;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = Home(key) & mask;; i = (i + 1) & mask) {
            if (m_slots[i].key == key)
                return m_slots[i].g;
            if (m_slots[i].key == 0)
                return UINT16_MAX;
        }
    }

private:
    static constexpr std::size_t kInitialSlots = 1 << 10;

    struct Slot {
        uint64_t key = 0;
        uint16_t g = 0;
    };

    // Keys are sums of hashes: their high bits are the better mixed.
    static std::size_t Home(uint64_t key) { return static_cast<std::size_t>(key >> 32 ^ key); }

    void Grow()
    {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        // Improve counts the keys again as it reinserts them, and the doubled table cannot trigger
        // another Grow meanwhile.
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
        // A new node can have a lower priority than the bucket being drained, so the cursor has to
        // move back.
        m_lowest = std::min(m_lowest, priority);
        ++m_size;
    }

    bool Pop(uint32_t& node)
    {
        // The size check is what stops the scan below, which would otherwise run past the last
        // bucket.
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

// The bottles of one state, each looked up once: their facts and, per top colour, which bottles
// could take a pour of it.
struct Expansion {
    CodeInfo info[kMaxBottles];
    uint32_t openByTop[16] = {}; // bit per bottle with room, by top colour + 1 (0: empty bottles)
    uint8_t bottoms[16] = {};    // bottles by bottom colour + 1

    Expansion(const State& state, int n)
    {
        const auto& table = InfoTable();
        for (int i = 0; i < n; ++i) {
            const CodeInfo& c = table[state.codes[i]];
            info[i] = c;
            // An empty bottle has top 0, so it lands in openByTop[0]. One bit per bottle in a
            // 32-bit word limits n to 32.
            if (c.count < kSlots)
                openByTop[c.top] |= 1u << i;
            if (c.count > 0)
                ++bottoms[c.bottom];
        }
    }
};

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
        const uint64_t startKey = Key(m_start, m_n, m_pruned);
        m_nodes.push_back({m_start, startKey, UINT32_MAX, 0, static_cast<uint8_t>(Estimate(m_start)), 0, 0});
        m_seen.Improve(startKey, 0);
        Push(0);
        uint32_t current;
        while (m_open.Pop(current)) {
            // This is a copy because Expand appends to m_nodes, and a reallocation would leave a
            // reference dangling.
            const Node node = m_nodes[current];
            if (m_pruned && m_seen.Best(node.key) < node.g)
                continue; // reached again more cheaply since it was queued
            // A zero estimate is not enough: a lone bottle with three balls of one colour also
            // gives 0, but it is not complete.
            if (node.h == 0 && IsGoal(node.state)) {
                result.solved = true;
                for (uint32_t i = current; m_nodes[i].parent != UINT32_MAX; i = m_nodes[i].parent)
                    result.moves.push_back({m_nodes[i].from, m_nodes[i].to});
                std::reverse(result.moves.begin(), result.moves.end());
                result.expanded = m_expanded;
                return result;
            }
            // The node that breaks the budget is counted but not expanded, so a limit of 300000
            // reports 300001.
            if (++m_expanded > m_options.maxExpanded) {
                result.expanded = m_expanded;
                return result;
            }
            const Expansion bottles(node.state, m_n);
            for (int from = 0; from < m_n; ++from) {
                const CodeInfo& source = bottles.info[from];
                if (source.count == 0 || (m_pruned && source.complete))
                    continue;
                const uint32_t self = 1u << from;
                uint32_t targets = bottles.openByTop[source.top] & ~self;
                const uint32_t empties = bottles.openByTop[0] & ~self;
                // Canonical keys make all empty bottles alike, so one target is enough: empties
                // 1100 in binary reduce to 0100. Pouring a one-colour bottle into an empty one
                // would give the same key again, so it is left out.
                if (!m_pruned)
                    targets |= empties;
                else if (empties != 0 && source.runs != 1)
                    targets |= empties & (0u - empties); // the first empty bottle only
                for (; targets != 0; targets &= targets - 1)
                    Expand(current, node, bottles, from, std::countr_zero(targets));
            }
        }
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
        // Working in halves keeps fractional weights in integers: with g 5 and h 4, weightHalves 2
        // gives 18, the order of g + h, and 3 gives 22, leaning toward smaller estimates.
        const int priority = m_pruned ? (2 * node.g + m_options.weightHalves * node.h) : (node.g + node.h);
        m_open.Push(priority, node.h, index);
    }

    // The bound after a pour, from the parent's bound and the two bottles it changes.
    static int BoundAfter(const Node& parent, const Expansion& bottles, int from, int to, const CodeInfo& newSource,
                          const CodeInfo& newTarget)
    {
        const CodeInfo& s = bottles.info[from];
        const CodeInfo& t = bottles.info[to];
        // Only the two changed bottles are recounted. Pouring bottle 0 of {0, 0, 1, 1}, {1, 1, 0,
        // 0} into an empty third one takes 1 off for the run removed, then adds 1 because the new
        // bottle shares its bottom colour with bottle 1, so the bound stays 2.
        int h = parent.h - RunsAbove(s) - RunsAbove(t) + RunsAbove(newSource) + RunsAbove(newTarget);
        int emptiedBottom = 0;
        // An emptied bottle stops sharing its bottom colour, which saves a pour if another bottle
        // had the same one.
        if (newSource.count == 0) {
            emptiedBottom = s.bottom;
            if (bottles.bottoms[s.bottom] >= 2)
                --h;
        }
        if (t.count == 0) {
            // The bottom counts describe the state before the pour, so a source that has just been
            // emptied is taken out of them.
            const int others = bottles.bottoms[newTarget.bottom] - (emptiedBottom == newTarget.bottom ? 1 : 0);
            if (others >= 1)
                ++h;
        }
        return h;
    }

    void Expand(uint32_t parentIndex, const Node& parent, const Expansion& bottles, int from, int to)
    {
        const CodeInfo& s = bottles.info[from];
        const CodeInfo& t = bottles.info[to];
        const Code source = parent.state.codes[from];
        const Code target = parent.state.codes[to];
        const int moved = std::min<int>(s.run, kSlots - t.count);
        const int keep = s.count - moved;
        // With 0x2211 and a run of 2 poured into an empty bottle, keep is 2 and the mask 0x00FF;
        // the source becomes 0x0011 and the target 0x0022.
        const Code mask = static_cast<Code>((1u << (4 * keep)) - 1);
        Code added = 0;
        for (int i = 0; i < moved; ++i)
            added |= static_cast<Code>(s.top << (4 * (t.count + i)));
        const Code newSource = source & mask;
        const Code newTarget = target | added;
        // Taking two hashes out and putting two in equals a full Key call, because unsigned sums
        // wrap without losing anything.
        const uint64_t key = parent.key - BottleHash(source, from, m_pruned) - BottleHash(target, to, m_pruned) +
                             BottleHash(newSource, from, m_pruned) + BottleHash(newTarget, to, m_pruned);
        const uint16_t g = static_cast<uint16_t>(parent.g + 1);
        if (!m_seen.Improve(key, g))
            return;
        Node child{parent.state, key, parentIndex, g, 0, static_cast<uint8_t>(from), static_cast<uint8_t>(to)};
        child.state.codes[from] = newSource;
        child.state.codes[to] = newTarget;
        if (m_pruned) {
            const auto& info = InfoTable();
            child.h = static_cast<uint8_t>(BoundAfter(parent, bottles, from, to, info[newSource], info[newTarget]));
        } else {
            child.h = static_cast<uint8_t>(Misplaced(child.state, m_n));
        }
        m_nodes.push_back(child);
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

SolveResult Solve(const Board& board, const SolveOptions& options)
{
    // State holds kMaxBottles codes, so a larger board cannot be packed; it gets the default
    // result, as does an empty board.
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
