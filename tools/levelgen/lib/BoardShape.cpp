#include "BoardShape.h"

#include <algorithm>
#include <map>
#include <vector>

namespace LevelGen {
namespace {

uint64_t Mix(uint64_t h, uint64_t v)
{
    h ^= v + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 29;
    return h;
}

} // namespace

uint64_t ShapeKey(const Board& board)
{
    // Initial colour label: the sorted slots the colour occupies.
    std::map<int, std::vector<int>> slotsOf;
    for (const Bottle& bottle : board)
        for (int i = 0; i < kSlots; ++i)
            if (bottle[i] >= 0)
                slotsOf[bottle[i]].push_back(i);
    std::map<int, uint64_t> label;
    for (auto& [color, slots] : slotsOf) {
        std::sort(slots.begin(), slots.end());
        uint64_t h = 17;
        for (int s : slots)
            h = Mix(h, static_cast<uint64_t>(s) + 1);
        label[color] = h;
    }
    std::vector<uint64_t> bottleLabels(board.size());
    for (int round = 0; round < 3; ++round) {
        // Bottle label from its slots' colour labels, in slot order.
        // Slots are also numbered by the first appearance of their colour in the bottle, so that
        // which slots share a colour counts even while colours' labels are still alike.
        for (std::size_t b = 0; b < board.size(); ++b) {
            uint64_t h = 29;
            int8_t seen[kSlots];
            int distinct = 0;
            for (int i = 0; i < kSlots; ++i) {
                const int8_t color = board[b][i];
                int local = 0;
                if (color >= 0) {
                    while (local < distinct && seen[local] != color)
                        ++local;
                    if (local == distinct)
                        seen[distinct++] = color;
                    ++local;
                }
                h = Mix(Mix(h, static_cast<uint64_t>(local)), color < 0 ? 0 : label[color]);
            }
            bottleLabels[b] = h;
        }
        // Colour label refined by the (bottle, slot) places it stands in.
        std::map<int, std::vector<uint64_t>> places;
        for (std::size_t b = 0; b < board.size(); ++b)
            for (int i = 0; i < kSlots; ++i)
                if (board[b][i] >= 0)
                    places[board[b][i]].push_back(Mix(bottleLabels[b], static_cast<uint64_t>(i)));
        for (auto& [color, list] : places) {
            std::sort(list.begin(), list.end());
            uint64_t h = label[color];
            for (uint64_t p : list)
                h = Mix(h, p);
            label[color] = h;
        }
    }
    std::sort(bottleLabels.begin(), bottleLabels.end());
    uint64_t key = Mix(0, board.size());
    for (uint64_t l : bottleLabels)
        key = Mix(key, l);
    return key;
}

} // namespace LevelGen
