#pragma once
// The move rules on the board of an in-game record: pours, reveals, completion, history, undo and
// the extra bottle. The game scene controller owns one BoardRules over its record and forwards its
// rule operations here; the views follow through a BoardListener (see BoardListener.h).
//
// A pour runs over several frames: StartPour moves the first ball at once, then the caller calls
// StepPour every 0.1 s of game time for as long as it returns true:
//     auto pour = rules.StartPour(from, to, true);
//     while (rules.StepPour(pour)) co_await WaitSeconds(0.1f);
// A pour moves the balls it lifted (the source's top run when it starts), each once, and never
// more: a ball that another pour brings onto its source, or brings back, stays where it lands, so
// two pours between the same bottles cannot feed each other. Several pours may run at once; each
// step re-tests the pour on the board of that moment and each pour records itself when it ends,
// so the history follows the order in which pours end. Pours
// whose balls interleave so that one record each would not undo exactly are recorded once they
// have untangled, or as runs of balls in the order they moved (see PourJournal.h).
// MoveAnotherBottle runs a whole pour at once (no display, tests, autoplay).
//
// Undo while pours are running first finishes every running pour at once (in the order they were
// started), so the history holds them and every ball is on the board; then it undoes the last.
#include "data/save/SaveIngame.h"
#include "game/board/BoardListener.h"
#include "game/board/PourJournal.h"

#include <cstdint>
#include <vector>

class BoardRules {
public:
    using PourId = int32_t;

    explicit BoardRules(SaveIngame& record, BoardListener* listener = nullptr);

    void SetListener(BoardListener* listener) { m_listener = listener; }
    SaveIngame& Record() { return m_record; }
    const std::vector<BottleData>& Bottles() const { return m_record.m_listBottleData; }

    BallData* GetLastBallData(int bottleIndex) const;
    bool IsEnableMove(int from, int to) const;
    // Moves the source's top ball into the target's lowest empty slot. Refuses (logs, returns
    // false) when the source is empty or the target full, so no ball is ever lost.
    bool MoveBallData(int fromBottle, int toBottle);
    void OpenBall(int bottleIndex);
    void MoveBall(int from, int to, bool isAnimate);
    void MoveAddtionBall(int from, int to, bool isAnimate);

    // The first ball of a pour; the pour must pass IsEnableMove (otherwise nothing moves and the
    // returned pour has already ended with count 0, unrecorded).
    PourId StartPour(int from, int to, bool isEnableLog);
    // One further ball: true when a ball moved (call again after 0.1 s), false when the pour has
    // ended (now or earlier).
    bool StepPour(PourId pour);
    bool IsPourRunning(PourId pour) const;
    bool HasRunningPour() const { return !m_runningPours.empty(); }
    void FinishRunningPours();
    // The whole pour at once; returns the balls moved.
    int32_t MoveAnotherBottle(int from, int to, bool isEnableLog);

    void AddMoveData(int32_t from, int32_t to, int32_t count);
    void CheckBottleComplete(bool isCloseEffect);
    bool IsComplete() const;
    // Undoes the last recorded pour; false (nothing changed) when there is none, or when finishing
    // the running pours completed the level.
    bool UndoBall();
    // Adds the one extra bottle of a game; false when it is already there.
    bool AddBottle();
    void LogBottleState() const;

    // The hint's useful pours on this board (see MoveSearch.h).
    std::vector<MoveData> GetEnableMoveData() const;
    void CheckRemoveUselessMove(std::vector<MoveData>& list) const;

private:
    struct RunningPour {
        PourId id;
        int from;
        int to;
        int32_t count;
        bool isEnableLog;
        std::vector<const BallData*> lifted; // balls of the starting run not moved yet
    };

    // The source's top ball is one this pour lifted and has not moved yet.
    bool IsLiftedTop(const RunningPour& pour) const;
    void MoveLiftedTop(RunningPour& pour, bool isFirst);

    void EndPour(std::size_t runningIndex);
    std::vector<BottleData>& MutableBottles() { return m_record.m_listBottleData; }
    BoardListener& Listener() { return m_listener ? *m_listener : m_silent; }
    bool IsValidIndex(int bottleIndex) const;

    SaveIngame& m_record;
    BoardListener* m_listener;
    BoardListener m_silent;
    std::vector<RunningPour> m_runningPours;
    PourJournal m_journal;
    PourId m_nextPourId = 1;
};
