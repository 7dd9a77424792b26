#pragma once
// Turns the ball moves of overlapping pours into history records that undo exactly.
//
// Undo takes a record's `count` balls off its target, last record first. That restores the board
// only if the records, replayed in history order, reproduce the balls' real order of movement.
// Pours running at the same time interleave their balls (a pour into a bottle that another pour
// drains, two pours into one target, a source refilled while it pours), so one record per pour in
// end order may not undo them: a returning ball meets an empty bottle or a full one, or the wrong
// ball goes back.
//
// The journal keeps every ball moved by a recorded pour until that pour's balls can be written
// down. When a pour ends it is written as one record (from, to, count) if undoing it after the
// still-pending balls gives the same board as taking every pending ball back in reverse order.
// Otherwise its balls stay pending; once no pour runs any more, what is left is written as runs
// of balls in the order they moved (each run a record of its own), which always undoes exactly.
#include "data/board/BottleData.h"
#include "data/board/MoveData.h"

#include <cstdint>
#include <vector>

class PourJournal {
public:
    using PourId = int32_t;

    // One ball moved by a recorded pour.
    void AddBall(PourId pour, int from, int to);
    // The pour has ended; `board` is the board now and `isAnyRunning` whether another pour still
    // runs. Returns the records to append to the history now, oldest first.
    std::vector<MoveData> EndPour(PourId pour, const std::vector<BottleData>& board, bool isAnyRunning);
    bool IsEmpty() const { return m_pending.empty(); }

private:
    struct Ball {
        PourId pour;
        int from;
        int to;
    };

    // Writes `pour` as one record when that undoes exactly; false leaves it pending.
    bool TryWritePour(PourId pour, const std::vector<BottleData>& board, std::vector<MoveData>& out);
    void WriteRuns(std::vector<MoveData>& out);

    std::vector<Ball> m_pending;       // oldest first
    std::vector<PourId> m_endedPours;  // ended but still pending, in end order
};
