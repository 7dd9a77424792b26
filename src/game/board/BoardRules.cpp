/*
 * Carries out moves on the board data and reports each one to the listener. A pour is an entry in
 * m_runningPours: StartPour moves its first ball, each StepPour one more, and the step that finds
 * nothing to move ends it through EndPour. Logged pours pass through the journal into the record's
 * move list, from which UndoBall takes the last one back. Because listener calls may start or end
 * pours, no reference into the running list may be used after one.
 */
#include "game/board/BoardRules.h"

#include "engine/core/Log.h"
#include "game/board/BoardQueries.h"
#include "game/board/MoveSearch.h"
#include "game/level/ControllerIngame.h"

#include <algorithm>

BoardRules::BoardRules(SaveIngame& record, BoardListener* listener) : m_record(record), m_listener(listener) {}

bool BoardRules::IsValidIndex(int bottleIndex) const
{
    return bottleIndex >= 0 && bottleIndex < static_cast<int>(Bottles().size());
}

BallData* BoardRules::GetLastBallData(int bottleIndex) const
{
    return IsValidIndex(bottleIndex) ? BoardQuery::GetLastBallData(Bottles()[bottleIndex]) : nullptr;
}

bool BoardRules::IsEnableMove(int from, int to) const
{
    return BoardQuery::IsEnableMove(Bottles(), from, to);
}

// Checks indices and room but not colour, because undo has to put a ball back on top of any
// colour. Callers that need the pour rule ask IsEnableMove first. A target with two balls has its
// top in slot 1, so the new ball goes to slot 2.
bool BoardRules::MoveBallData(int fromBottle, int toBottle)
{
    if (!IsValidIndex(fromBottle) || !IsValidIndex(toBottle) || fromBottle == toBottle) {
        Engine::Log::Error("MoveBallData: no such bottle pair " + std::to_string(fromBottle) + " -> " + std::to_string(toBottle));
        return false;
    }
    BottleData& source = MutableBottles()[fromBottle];
    BottleData& target = MutableBottles()[toBottle];
    const int sourceTop = BoardQuery::TopSlot(source);
    const int targetSlot = BoardQuery::TopSlot(target) + 1;
    if (sourceTop < 0 || targetSlot >= kBottleCapacity) {
        Engine::Log::Error("MoveBallData: no ball or no room for " + std::to_string(fromBottle) + " -> " + std::to_string(toBottle));
        return false;
    }
    // Moving the pointer out leaves the source slot null, which is what marks it empty.
    BallRef ball = std::move(source.m_arrayBall[sourceTop]);
    ball->index = targetSlot;
    target.m_arrayBall[targetSlot] = std::move(ball);
    LogBottleState();
    return true;
}

// Calling it again does no harm: a ball already shown raises no second event.
void BoardRules::OpenBall(int bottleIndex)
{
    BallData* top = GetLastBallData(bottleIndex);
    if (!top || !top->isHide)
        return;
    top->isHide = false;
    Listener().OnOpenBall(bottleIndex);
}

void BoardRules::MoveBall(int from, int to, bool isAnimate)
{
    if (!MoveBallData(from, to))
        return;
    Listener().OnMoveBall(from, to, isAnimate);
    OpenBall(from);
}

// Unlike MoveBall it reveals nothing; the newly exposed ball is opened when the pour ends.
void BoardRules::MoveAddtionBall(int from, int to, bool isAnimate)
{
    if (!MoveBallData(from, to))
        return;
    Listener().OnMoveAdditionBall(from, to, isAnimate);
}

// An id comes back even for a refused pour. No running entry has that id, so StepPour and
// IsPourRunning answer false for it.
BoardRules::PourId BoardRules::StartPour(int from, int to, bool isEnableLog)
{
    const PourId id = m_nextPourId++;
    if (!IsEnableMove(from, to))
        return id;
    RunningPour pour{id, from, to, 1, isEnableLog, {}};
    const BottleData& source = Bottles()[static_cast<std::size_t>(from)];
    const int top = BoardQuery::TopSlot(source);
    // Remembers which balls belong to the pour: for [2,0,0,-1] those in slots 2 and 1. A ball that
    // lands on the source later is not in the list and will not be carried along.
    for (int i = 0; i < BoardQuery::TopRunLength(source); ++i)
        pour.lifted.push_back(source.m_arrayBall[static_cast<std::size_t>(top - i)].get());
    // Listed before the first ball moves, so a listener called by that move already finds the pour
    // running.
    m_runningPours.push_back(std::move(pour));
    MoveLiftedTop(m_runningPours.back(), true);
    return id;
}

// Compares the ball itself, not its colour.
bool BoardRules::IsLiftedTop(const RunningPour& pour) const
{
    const BallData* top = GetLastBallData(pour.from);
    return top && std::find(pour.lifted.begin(), pour.lifted.end(), top) != pour.lifted.end();
}

void BoardRules::MoveLiftedTop(RunningPour& pour, bool isFirst)
{
    const BallData* ball = GetLastBallData(pour.from);
    // Taken off the list before it moves, so it cannot be poured a second time if it returns to
    // the source.
    std::erase(pour.lifted, ball);
    // Copies: the listener may start or end other pours, which moves the list.
    const int from = pour.from, to = pour.to;
    const PourId id = pour.id;
    const bool isEnableLog = pour.isEnableLog;
    if (isFirst)
        MoveBall(from, to, true);
    else
        MoveAddtionBall(from, to, false);
    if (isEnableLog)
        m_journal.AddBall(id, from, to);
}

// Returns true when a ball was moved and false when the pour ended or is unknown. A run of three
// into two free slots: StartPour moves one, the first step moves the second, and the next step
// finds the target full and ends the pour with a count of 2.
bool BoardRules::StepPour(PourId pour)
{
    const auto it = std::find_if(m_runningPours.begin(), m_runningPours.end(), [pour](const RunningPour& p) { return p.id == pour; });
    if (it == m_runningPours.end())
        return false;
    if (IsEnableMove(it->from, it->to) && IsLiftedTop(*it)) {
        // Counted before the move, since the listener may change the list and leave the iterator
        // invalid.
        ++it->count;
        MoveLiftedTop(*it, false);
        return true;
    }
    EndPour(static_cast<std::size_t>(it - m_runningPours.begin()));
    return false;
}

bool BoardRules::IsPourRunning(PourId pour) const
{
    return std::any_of(m_runningPours.begin(), m_runningPours.end(), [pour](const RunningPour& p) { return p.id == pour; });
}

void BoardRules::EndPour(std::size_t runningIndex)
{
    // Copied and erased before any callback, so HasRunningPour below speaks of the other pours
    // only.
    const RunningPour pour = m_runningPours[runningIndex];
    m_runningPours.erase(m_runningPours.begin() + static_cast<std::ptrdiff_t>(runningIndex));
    BoardListener& listener = Listener();
    listener.OnPourDropBack(pour.from);
    OpenBall(pour.from);
    // Usually this pour's own record; while pours overlap, whatever of them can be undone exactly.
    for (const MoveData& move : m_journal.EndPour(pour.id, Bottles(), HasRunningPour()))
        AddMoveData(move.from, move.to, move.count);
    // Completion is recomputed after the last reveal and before OnPourEnded, so the listener sees
    // the final flags.
    CheckBottleComplete(false);
    listener.OnPourEnded(pour.from, pour.to, pour.count);
}

// Finishes the pours one at a time from the front. StepPour returns false only once that pour has
// left the list, so the outer loop comes to an end.
void BoardRules::FinishRunningPours()
{
    while (!m_runningPours.empty()) {
        const PourId first = m_runningPours.front().id;
        while (StepPour(first)) {
        }
    }
}

int32_t BoardRules::MoveAnotherBottle(int from, int to, bool isEnableLog)
{
    if (!IsEnableMove(from, to))
        return 0;
    const PourId pour = StartPour(from, to, isEnableLog);
    // Starts at 1 for the ball StartPour has already moved.
    int32_t count = 1;
    while (StepPour(pour))
        ++count;
    return count;
}

void BoardRules::AddMoveData(int32_t from, int32_t to, int32_t count)
{
    m_record.m_listMoveData.emplace_back(from, to, count);
}

void BoardRules::CheckBottleComplete(bool isCloseEffect)
{
    for (auto& bottle : MutableBottles()) {
        // A bottle with an empty slot 0 keeps its old flag; BoardQuery::IsComplete accepts such a
        // bottle whatever the flag says.
        if (!bottle.m_arrayBall[0])
            continue;
        bottle.m_isComplete = bottle.IsFullOfOneColor();
        // The loop uses every ball without a null test, so it relies on the bottle being full.
        if (bottle.m_isComplete)
            for (auto& ball : bottle.m_arrayBall)
                ball->isHide = false;
    }
    Listener().OnCheckBottleComplete(isCloseEffect);
}

bool BoardRules::IsComplete() const
{
    return BoardQuery::IsComplete(Bottles());
}

// Running pours are finished first so that their records are in the history. A record of 3 balls
// from 2 to 5 is undone by three moves from 5 to 2. These moves bypass the journal, so an undo is
// not recorded itself, and balls revealed by the pour stay revealed.
bool BoardRules::UndoBall()
{
    if (HasRunningPour()) {
        FinishRunningPours();
        // The pour that just ended cleared the level: the completion flow owns the board now.
        if (IsComplete())
            return false;
    }
    auto& history = m_record.m_listMoveData;
    if (history.empty())
        return false;
    Listener().OnReleaseSelection();
    const MoveData move = history.back();
    history.pop_back();
    for (int32_t i = 0; i < move.count; ++i)
        MoveBall(move.to, move.from, true);
    CheckBottleComplete(true);
    return true;
}

// Refused once the record is marked as having its extra bottle. The data changes before the
// listener is told, so a view can lay out the new board at once.
bool BoardRules::AddBottle()
{
    if (m_record.m_isAddBottle)
        return false;
    Controller::Ingame::SetAddBottleData(m_record, true);
    Listener().OnAddBottle();
    return true;
}

// Runs after each moved ball, and the whole board is formatted each time before the log call.
void BoardRules::LogBottleState() const
{
    Engine::Log::Debug(BoardQuery::FormatBottleState(Bottles()));
}

// Searches the board as it stands, including balls a running pour has already moved.
std::vector<MoveData> BoardRules::GetEnableMoveData() const
{
    return BoardQuery::GetEnableMoveData(Bottles());
}

void BoardRules::CheckRemoveUselessMove(std::vector<MoveData>& list) const
{
    BoardQuery::CheckRemoveUselessMove(Bottles(), list);
}
