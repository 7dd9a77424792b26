#include "game/board/PourJournal.h"

#include "game/board/BoardQueries.h"

#include <algorithm>

namespace {

std::vector<BottleData> CloneBoard(const std::vector<BottleData>& board)
{
    std::vector<BottleData> copy;
    copy.reserve(board.size());
    for (const auto& bottle : board)
        copy.push_back(bottle.Clone());
    return copy;
}

// One ball back from `to` to `from` as undo moves it (the bottle it leaves shows its new top
// ball); false when there is no ball or no room.
bool TakeBack(std::vector<BottleData>& board, int from, int to)
{
    BottleData& source = board[static_cast<std::size_t>(to)];
    BottleData& target = board[static_cast<std::size_t>(from)];
    const int top = BoardQuery::TopSlot(source);
    const int slot = BoardQuery::TopSlot(target) + 1;
    if (top < 0 || slot >= kBottleCapacity)
        return false;
    target.m_arrayBall[slot] = std::move(source.m_arrayBall[top]);
    target.m_arrayBall[slot]->index = slot;
    if (BallData* shown = BoardQuery::GetLastBallData(source))
        shown->isHide = false;
    return true;
}

// The same colour and hidden flag in every slot: the player cannot tell the boards apart.
bool LookAlike(const std::vector<BottleData>& a, const std::vector<BottleData>& b)
{
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int s = 0; s < kBottleCapacity; ++s) {
            const BallRef& x = a[i].m_arrayBall[s];
            const BallRef& y = b[i].m_arrayBall[s];
            if (!x != !y || (x && (x->color != y->color || x->isHide != y->isHide)))
                return false;
        }
    return true;
}

bool Touches(const MoveData& move, int from, int to)
{
    return move.from == from || move.from == to || move.to == from || move.to == to;
}

} // namespace

void PourJournal::AddBall(PourId pour, int from, int to)
{
    m_pending.push_back({pour, from, to});
}

std::vector<MoveData> PourJournal::EndPour(PourId pour, const std::vector<BottleData>& board, bool isAnyRunning)
{
    std::vector<MoveData> out;
    if (std::any_of(m_pending.begin(), m_pending.end(), [pour](const Ball& b) { return b.pour == pour; }))
        m_endedPours.push_back(pour);
    // Writing one pour may untangle one that ended before it, so retry from the first.
    for (std::size_t i = 0; i < m_endedPours.size();) {
        if (TryWritePour(m_endedPours[i], board, out)) {
            m_endedPours.erase(m_endedPours.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    if (!isAnyRunning)
        WriteRuns(out);
    return out;
}

bool PourJournal::TryWritePour(PourId pour, const std::vector<BottleData>& board, std::vector<MoveData>& out)
{
    std::vector<Ball> rest;
    int from = 0, to = 0;
    int32_t count = 0;
    for (const Ball& ball : m_pending) {
        if (ball.pour != pour) {
            rest.push_back(ball);
            continue;
        }
        from = ball.from;
        to = ball.to;
        ++count;
    }
    if (count == 0)
        return true;
    if (rest.empty()) {
        // Only this pour's balls are pending (no overlap): its one record undoes them exactly.
        out.emplace_back(from, to, count);
        m_pending.clear();
        return true;
    }

    // Every pending ball back in reverse order: the board undo must reach.
    std::vector<BottleData> exact = CloneBoard(board);
    for (auto it = m_pending.rbegin(); it != m_pending.rend(); ++it)
        if (!TakeBack(exact, it->from, it->to))
            return false;
    // The other pending balls first (they will be written after this record), then this record.
    std::vector<BottleData> written = CloneBoard(board);
    for (auto it = rest.rbegin(); it != rest.rend(); ++it)
        if (!TakeBack(written, it->from, it->to))
            return false;
    for (int32_t i = 0; i < count; ++i)
        if (!TakeBack(written, from, to))
            return false;
    if (!LookAlike(exact, written))
        return false;

    out.emplace_back(from, to, count);
    m_pending = std::move(rest);
    return true;
}

void PourJournal::WriteRuns(std::vector<MoveData>& out)
{
    // A ball joins an earlier run of the same pair when every run after that one involves other
    // bottles only (those moves do not change what this ball meets).
    const std::size_t first = out.size();
    for (const Ball& ball : m_pending) {
        bool joined = false;
        for (std::size_t i = out.size(); i-- > first;) {
            if (out[i].from == ball.from && out[i].to == ball.to) {
                ++out[i].count;
                joined = true;
                break;
            }
            if (Touches(out[i], ball.from, ball.to))
                break;
        }
        if (!joined)
            out.emplace_back(ball.from, ball.to, 1);
    }
    m_pending.clear();
    m_endedPours.clear();
}
