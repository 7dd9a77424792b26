/*
 * Implements the pour rules and the conversions between boards, integer rows and text. The rules
 * rely on bottles being filled from the bottom without gaps, which BoardFromRows enforces on input
 * and ApplyPour preserves. IsSolution replays moves through ApplyPour and takes a result of 0 as
 * an illegal move.
 */
#include "BallBoard.h"

namespace LevelGen {
namespace {

// Stops at the first empty slot, so the result is also the index of the next free slot, and the
// top ball sits at result - 1.
int Count(const Bottle& bottle)
{
    int n = 0;
    while (n < kSlots && bottle[n] >= 0)
        ++n;
    return n;
}

} // namespace

bool IsPourLegal(const Board& board, Pour pour)
{
    const int n = static_cast<int>(board.size());
    // The indices are checked before any bottle is read; pouring a bottle into itself is illegal.
    if (pour.from < 0 || pour.from >= n || pour.to < 0 || pour.to >= n || pour.from == pour.to)
        return false;
    const Bottle& source = board[pour.from];
    const Bottle& target = board[pour.to];
    const int sourceCount = Count(source);
    const int targetCount = Count(target);
    if (sourceCount == 0 || targetCount == kSlots)
        return false;
    return targetCount == 0 || target[targetCount - 1] == source[sourceCount - 1];
}

int ApplyPour(Board& board, Pour pour)
{
    if (!IsPourLegal(board, pour))
        return 0;
    Bottle& source = board[pour.from];
    Bottle& target = board[pour.to];
    int sourceCount = Count(source);
    int targetCount = Count(target);
    const int8_t color = source[sourceCount - 1];
    int moved = 0;
    // Pouring [0,1,1,1] into [1,1,-1,-1] moves two balls and leaves [0,1,-1,-1] and [1,1,1,1]. The
    // legality check above guarantees at least one move.
    while (sourceCount > 0 && targetCount < kSlots && source[sourceCount - 1] == color) {
        source[--sourceCount] = -1;
        target[targetCount++] = color;
        ++moved;
    }
    return moved;
}

bool IsSolved(const Board& board)
{
    for (const Bottle& bottle : board) {
        // With no gaps, an empty bottom slot means an empty bottle. A partly filled one fails
        // below, because -1 differs from its colour.
        if (bottle[0] < 0)
            continue;
        for (int i = 1; i < kSlots; ++i)
            if (bottle[i] != bottle[0])
                return false;
    }
    return true;
}

bool IsSolution(Board board, const std::vector<Pour>& moves)
{
    for (const Pour& pour : moves)
        if (ApplyPour(board, pour) == 0)
            return false;
    return IsSolved(board);
}

Board BoardFromRows(const std::vector<std::vector<int32_t>>& rows)
{
    Board board;
    for (const auto& row : rows) {
        if (row.size() != kSlots)
            return {};
        Bottle bottle = kEmptyBottle;
        bool sawEmpty = false;
        for (int i = 0; i < kSlots; ++i) {
            // Any negative number counts as empty and is stored as -1, the value the bottle was
            // filled with.
            if (row[i] < 0) {
                sawEmpty = true;
                continue;
            }
            // A ball above an empty slot, as in [0,-1,1,-1], rejects the whole board.
            if (sawEmpty || row[i] > kMaxColorId)
                return {};
            bottle[i] = static_cast<int8_t>(row[i]);
        }
        board.push_back(bottle);
    }
    return board;
}

std::vector<std::vector<int32_t>> RowsFromBoard(const Board& board)
{
    std::vector<std::vector<int32_t>> rows;
    for (const Bottle& bottle : board)
        rows.push_back({bottle[0], bottle[1], bottle[2], bottle[3]});
    return rows;
}

std::string FormatBoard(const Board& board)
{
    std::string text;
    for (std::size_t b = 0; b < board.size(); ++b) {
        text += b ? ", [" : "[";
        for (int i = 0; i < kSlots; ++i) {
            if (i)
                text += ',';
            text += std::to_string(board[b][i]);
        }
        text += ']';
    }
    return text;
}

} // namespace LevelGen
