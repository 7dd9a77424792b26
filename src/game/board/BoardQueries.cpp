/*
 * Answers questions about bottles without changing them. Slots count from 0 at the bottom, and
 * most answers start from TopSlot, which gives the highest filled slot.
 */
#include "game/board/BoardQueries.h"

namespace BoardQuery {

// Searches downwards, so an empty slot below the top ball goes unnoticed.
int TopSlot(const BottleData& bottle)
{
    for (int i = kBottleCapacity - 1; i >= 0; --i)
        if (bottle.m_arrayBall[i])
            return i;
    return -1;
}

BallData* GetLastBallData(const BottleData& bottle)
{
    const int top = TopSlot(bottle);
    return top < 0 ? nullptr : bottle.m_arrayBall[top].get();
}

int BallCount(const BottleData& bottle)
{
    int count = 0;
    for (const auto& ball : bottle.m_arrayBall)
        count += ball ? 1 : 0;
    return count;
}

// With two balls the top slot is 1 and 4 - 1 - 1 = 2 slots are free; an empty bottle gives 3 -
// (-1) = 4.
int FreeSlots(const BottleData& bottle)
{
    return kBottleCapacity - 1 - TopSlot(bottle);
}

// For [2,0,0,-1] the top slot is 2 and the run is 2, ending at the ball of colour 2.
int TopRunLength(const BottleData& bottle)
{
    const int top = TopSlot(bottle);
    if (top < 0)
        return 0;
    const int color = bottle.m_arrayBall[top]->color;
    int run = 0;
    for (int i = top; i >= 0 && bottle.m_arrayBall[i] && bottle.m_arrayBall[i]->color == color; --i)
        ++run;
    return run;
}

bool IsEnableMove(const std::vector<BottleData>& bottles, int from, int to)
{
    const int n = static_cast<int>(bottles.size());
    if (from < 0 || from >= n || to < 0 || to >= n || from == to)
        return false;
    const BallData* source = GetLastBallData(bottles[from]);
    if (!source)
        return false;
    const BottleData& target = bottles[to];
    const BallData* targetTop = GetLastBallData(target);
    if (!targetTop)
        return true;
    return targetTop->color == source->color && !target.m_arrayBall[kBottleCapacity - 1];
}

// Trusts the stored m_isComplete flags, so they must be recomputed after the last move before this
// is asked.
bool IsComplete(const std::vector<BottleData>& bottles)
{
    for (const auto& bottle : bottles)
        if (bottle.m_arrayBall[0] && !bottle.m_isComplete)
            return false;
    return true;
}

std::string FormatBottleState(const std::vector<BottleData>& bottles)
{
    std::string line;
    // Only a starting size: "[0,0,3,-1], " takes 12 characters, and the string grows if more are
    // needed.
    line.reserve(bottles.size() * 14);
    for (std::size_t b = 0; b < bottles.size(); ++b) {
        if (b > 0)
            line += ", ";
        line += '[';
        for (int i = 0; i < kBottleCapacity; ++i) {
            if (i > 0)
                line += ',';
            const auto& ball = bottles[b].m_arrayBall[i];
            line += ball ? std::to_string(ball->color) : "-1";
        }
        line += ']';
    }
    return line;
}

} // namespace BoardQuery
