// Overlapping pours followed by undo of the whole history, searched over many small random boards:
// the board must come back ball for ball, no ball may be lost and no move may be refused.
#include "BoardText.h"
#include "engine/core/Log.h"
#include "game/board/BoardRules.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

using Lines = std::vector<std::string>;

// A shuffled board of `colors` colours (4 balls each) in `colors` bottles plus `empty` empty
// bottles; some bottles are left short so that pours have room, the lowest balls may be hidden.
std::vector<BottleData> RandomBoard(std::mt19937& rng, int colors, int empty)
{
    std::vector<int> balls;
    for (int c = 0; c < colors; ++c)
        balls.insert(balls.end(), kBottleCapacity, c);
    std::shuffle(balls.begin(), balls.end(), rng);
    const int bottles = colors + empty;
    std::vector<BottleData> board(static_cast<std::size_t>(bottles));
    std::uniform_int_distribution<int> pick(0, bottles - 1);
    std::bernoulli_distribution hide(0.4);
    for (int color : balls) {
        int b = pick(rng);
        while (board[b].m_arrayBall[kBottleCapacity - 1])
            b = (b + 1) % bottles;
        int slot = 0;
        while (board[b].m_arrayBall[slot])
            ++slot;
        board[b].m_arrayBall[slot] = std::make_shared<BallData>(color, slot < 2 && hide(rng), slot);
    }
    for (auto& bottle : board)
        bottle = BottleData(bottle.m_arrayBall);
    return board;
}

using Snapshot = std::vector<BallSlots>;

Snapshot Take(const std::vector<BottleData>& board)
{
    Snapshot shot;
    for (const auto& bottle : board)
        shot.push_back(bottle.m_arrayBall);
    return shot;
}

// Every slot holds a ball that looks like the one it held at the start: the same colour, and
// hidden exactly when that ball is still hidden now (undo never hides a revealed ball again).
std::string CompareWithStart(const Snapshot& start, const std::vector<BottleData>& board)
{
    std::ostringstream out;
    for (std::size_t b = 0; b < start.size(); ++b)
        for (int s = 0; s < kBottleCapacity; ++s) {
            const BallRef& was = start[b][s];
            const BallRef& is = board[b].m_arrayBall[s];
            if (!was != !is || (was && (was->color != is->color || was->isHide != is->isHide || is->index != s)))
                out << "bottle " << b << " slot " << s << " differs; ";
        }
    return out.str();
}

struct Trial {
    std::string trace;
    std::string failure;
};

// Plays random taps and pour steps with several pours at once, finishes them, then undoes every
// recorded pour and checks the board against the start.
Trial PlayAndUndoAll(unsigned seed)
{
    std::mt19937 rng(seed);
    const int colors = std::uniform_int_distribution<int>(2, 3)(rng);
    const int empty = std::uniform_int_distribution<int>(1, 2)(rng);
    SaveIngame record;
    record.m_listBottleData = RandomBoard(rng, colors, empty);
    const Snapshot start = Take(record.m_listBottleData);
    const auto counts = TestBoard::ColorCounts(record.m_listBottleData);
    const int bottles = colors + empty;

    Trial trial;
    std::ostringstream trace;
    for (const auto& line : TestBoard::Describe(record.m_listBottleData))
        trace << "[" << line << "] ";
    trace << "\n";

    Engine::Log::Capture log;
    BoardRules rules(record);
    std::vector<BoardRules::PourId> running;
    std::uniform_int_distribution<int> pickBottle(0, bottles - 1);
    const int actions = std::uniform_int_distribution<int>(2, 14)(rng);
    for (int a = 0; a < actions; ++a) {
        const int roll = std::uniform_int_distribution<int>(0, 99)(rng);
        if (roll < 8) {
            // Undo in the middle of play: running pours are finished first.
            const bool undone = rules.UndoBall();
            trace << "undo" << (undone ? "" : " (nothing)") << "\n";
            running.clear();
        } else if (running.empty() || roll < 50) {
            const int from = pickBottle(rng);
            const int to = pickBottle(rng);
            if (from == to || record.m_listBottleData[from].m_isComplete || !rules.IsEnableMove(from, to))
                continue;
            running.push_back(rules.StartPour(from, to, true));
            trace << "start " << from << ">" << to << " (#" << running.back() << ")\n";
        } else {
            const std::size_t i = std::uniform_int_distribution<std::size_t>(0, running.size() - 1)(rng);
            const bool moved = rules.StepPour(running[i]);
            trace << "step #" << running[i] << (moved ? "" : " ends") << "\n";
            if (!moved)
                running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // What is left runs to its end in a random interleaving, as the frame loop would run it.
    while (!running.empty()) {
        const std::size_t i = std::uniform_int_distribution<std::size_t>(0, running.size() - 1)(rng);
        if (!rules.StepPour(running[i])) {
            trace << "#" << running[i] << " ends\n";
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    trace << "history:";
    for (const auto& m : record.m_listMoveData)
        trace << " " << m.from << ">" << m.to << "x" << m.count;
    trace << "\n";
    while (rules.UndoBall()) {
    }
    trial.trace = trace.str();

    std::string failure;
    if (!record.m_listMoveData.empty())
        failure += "history left after undo; ";
    if (log.Contains(Engine::LogLevel::Error, "no ball or no room"))
        failure += "a returning ball was refused; ";
    if (TestBoard::ColorCounts(record.m_listBottleData) != counts)
        failure += "balls lost or doubled; ";
    failure += CompareWithStart(start, record.m_listBottleData);
    if (!failure.empty()) {
        std::ostringstream end;
        for (const auto& line : TestBoard::Describe(record.m_listBottleData))
            end << "[" << line << "] ";
        trial.failure = failure + "\nafter undo: " + end.str();
    }
    return trial;
}

TEST(OverlappingPours, UndoingTheWholeHistoryRestoresTheStartBoard)
{
    int failures = 0;
    for (unsigned seed = 1; seed <= 20000 && failures < 3; ++seed) {
        const Trial trial = PlayAndUndoAll(seed);
        if (!trial.failure.empty()) {
            ++failures;
            ADD_FAILURE() << "seed " << seed << ": " << trial.failure << "\n" << trial.trace;
        }
    }
}

// Scripted overlaps: "a>b" starts a pour, "#n" steps the n-th pour started.
struct TangleCase {
    const char* name;
    Lines board;
    Lines script;
    std::vector<MoveData> history; // after every pour has ended
};

void PrintTo(const TangleCase& c, std::ostream* os) { *os << c.name; }

class Tangle : public testing::TestWithParam<TangleCase> {};

TEST_P(Tangle, RecordsWhatUndoesExactly)
{
    const auto& c = GetParam();
    SaveIngame record;
    record.m_listBottleData = TestBoard::Make(c.board);
    Engine::Log::Capture log;
    BoardRules rules(record);
    std::vector<BoardRules::PourId> pours;
    for (const auto& action : c.script) {
        if (action[0] == '#') {
            rules.StepPour(pours.at(std::stoul(action.substr(1))));
        } else {
            const auto arrow = action.find('>');
            pours.push_back(rules.StartPour(std::stoi(action.substr(0, arrow)), std::stoi(action.substr(arrow + 1)), true));
        }
    }
    ASSERT_FALSE(rules.HasRunningPour());
    EXPECT_EQ(record.m_listMoveData, c.history);
    for (std::size_t i = 0; i < c.history.size(); ++i)
        EXPECT_TRUE(rules.UndoBall());
    EXPECT_FALSE(rules.UndoBall());
    EXPECT_EQ(TestBoard::Describe(record.m_listBottleData), c.board);
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, "no ball or no room"));
}

INSTANTIATE_TEST_SUITE_P(OverlappingPours, Tangle, testing::Values(
    // 1>2 drains bottle 1 while 0>1 still pours into it and ends last: one record per pour, but
    // 0>1 goes first (in end order, undoing 0>1 would find one ball where two are due).
    TangleCase{"PourIntoABottleBeingDrained", {"3 1 1 -", "- - - -", "- - - -"},
        {"0>1", "1>2", "#1", "#0", "#0"}, {{0, 1, 2}, {1, 2, 1}}},
    // Bottle 1 is drained empty while 0>1 runs: 0>1 has moved the one ball it lifted and stops
    // there; it never goes on with the next colour of its source.
    TangleCase{"DrainedTargetDoesNotTakeTheNextColour", {"2 1 - -", "- - - -", "- - - -"},
        {"0>1", "1>2", "#1", "#0", "#0"}, {{0, 1, 1}, {1, 2, 1}}},
    // The source is refilled while it pours: the ball poured onto it is not one 0>1 lifted, so it
    // stays there and 0>1 stops. One record each, in end order.
    TangleCase{"SourceRefilledWhilePouring", {"1 1 - -", "- - - -", "2 1 - -"},
        {"0>1", "2>0", "#1", "#0", "#0", "#0"}, {{2, 0, 1}, {0, 1, 1}}},
    // Two pours in opposite directions between the same bottles: each moves what it lifted, once,
    // and both come to an end instead of passing balls back and forth for ever.
    TangleCase{"PoursInOppositeDirectionsDoNotFeedEachOther", {"2 1 1 1", "- - - -"},
        {"0>1", "#0", "1>0", "#0", "#1", "#1", "#1", "#0"}, {{0, 1, 2}, {1, 0, 2}}},
    // Two pours race for one target: one record each, in end order.
    TangleCase{"TwoPoursIntoOneTarget", {"1 1 - -", "1 1 - -", "1 - - -"},
        {"0>2", "1>2", "#0", "#1", "#0"}, {{1, 2, 1}, {0, 2, 2}}}
), [](const auto& info) { return std::string(info.param.name); });

} // namespace
