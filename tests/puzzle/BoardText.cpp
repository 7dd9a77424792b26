/*
 * Turns short text lines into bottles and back, so that a test can state a position and compare
 * the result as strings. Make fills slots from the bottom up, Describe writes the same notation
 * with all slots shown, and for a line of four tokens each undoes the other. ColorCounts reads the
 * same slots but ignores order and hiding.
 */
#include "BoardText.h"

#include <sstream>

namespace TestBoard {

std::vector<BottleData> Make(const std::vector<std::string>& bottles)
{
    std::vector<BottleData> board;
    for (const auto& text : bottles) {
        std::istringstream in(text);
        BallSlots slots{};
        std::string token;
        for (int i = 0; i < kBottleCapacity && in >> token; ++i) {
            // An empty slot stays null but still uses up its index, so "1 - 1 -" keeps its gap.
            if (token == "-")
                continue;
            const bool hidden = token.back() == 'h';
            slots[i] = std::make_shared<BallData>(std::stoi(hidden ? token.substr(0, token.size() - 1) : token), hidden, i);
        }
        board.emplace_back(slots);
    }
    return board;
}

std::vector<std::string> Describe(const std::vector<BottleData>& bottles)
{
    std::vector<std::string> out;
    for (const auto& bottle : bottles) {
        std::string text;
        for (int i = 0; i < kBottleCapacity; ++i) {
            if (i)
                text += ' ';
            const auto& ball = bottle.m_arrayBall[i];
            text += ball ? std::to_string(ball->color) + (ball->isHide ? "h" : "") : "-";
        }
        out.push_back(text);
    }
    return out;
}

std::vector<int> ColorCounts(const std::vector<BottleData>& bottles)
{
    std::vector<int> counts;
    for (const auto& bottle : bottles)
        for (const auto& ball : bottle.m_arrayBall)
            if (ball) {
                // The list ends at the highest colour seen: colours 0 and 2 alone give three
                // counts, the middle one zero.
                if (ball->color >= static_cast<int>(counts.size()))
                    counts.resize(ball->color + 1);
                ++counts[ball->color];
            }
    return counts;
}

} // namespace TestBoard
