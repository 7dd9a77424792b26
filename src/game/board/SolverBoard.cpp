/*
 * Reduces bottles to colour ids slot by slot, keeping bottle and slot order.
 */
#include "game/board/SolverBoard.h"

namespace BoardQuery {

LevelGen::Board ToSolverBoard(const std::vector<BottleData>& bottles)
{
    LevelGen::Board board;
    board.reserve(bottles.size());
    for (const auto& bottle : bottles) {
        // Slots without a ball keep the value kEmptyBottle gives them.
        LevelGen::Bottle out = LevelGen::kEmptyBottle;
        for (int i = 0; i < kBottleCapacity; ++i)
            if (bottle.m_arrayBall[i])
                out[i] = static_cast<int8_t>(bottle.m_arrayBall[i]->color);
        board.push_back(out);
    }
    return board;
}

} // namespace BoardQuery
