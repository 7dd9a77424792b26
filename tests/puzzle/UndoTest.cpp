// Undo, running and overlapping pours, the extra bottle, the view hook and the log line.
#include "BoardText.h"
#include "engine/core/Log.h"
#include "game/board/BoardRules.h"
#include "game/level/ControllerIngame.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// BoardRules changes the record it is given, which is why the tests read results from the record;
// it has to outlive the rules object.
SaveIngame RecordOf(const Lines& board)
{
    SaveIngame record;
    record.m_listBottleData = TestBoard::Make(board);
    return record;
}

TEST(Undo, PutsTheBallsBackInOrderAndKeepsRevealedBallsShown)
{
    // Each string is one bottle from bottom to top: a number is a colour, h marks a hidden ball
    // and - a free slot.
    SaveIngame record = RecordOf({"2h 5h 1 1", "3 - - -", "- - - -"});
    BoardRules rules(record);
    // Both 1s leave together, which uncovers the 5 and reveals it. The 2 underneath is still
    // covered and stays hidden.
    ASSERT_EQ(rules.MoveAnotherBottle(0, 2, true), 2);
    ASSERT_EQ(rules.MoveAnotherBottle(0, 1, true), 0); // 5 on 3: refused, not recorded
    ASSERT_EQ(TestBoard::Describe(record.m_listBottleData), (Lines{"2h 5 - -", "3 - - -", "1 1 - -"}));
    EXPECT_TRUE(rules.UndoBall());
    EXPECT_EQ(TestBoard::Describe(record.m_listBottleData), (Lines{"2h 5 1 1", "3 - - -", "- - - -"}));
    EXPECT_TRUE(record.m_listMoveData.empty());
    EXPECT_FALSE(rules.UndoBall());
    EXPECT_EQ(TestBoard::Describe(record.m_listBottleData), (Lines{"2h 5 1 1", "3 - - -", "- - - -"}));
}

TEST(Undo, UndoesLastFirstAcrossSeveralPours)
{
    SaveIngame record = RecordOf({"1 2 1 2", "2 1 2 1", "- - - -", "- - - -"});
    // The description is taken before the first pour because the record itself changes with every
    // move.
    const Lines start = TestBoard::Describe(record.m_listBottleData);
    BoardRules rules(record);
    ASSERT_EQ(rules.MoveAnotherBottle(0, 2, true), 1);
    ASSERT_EQ(rules.MoveAnotherBottle(1, 3, true), 1);
    ASSERT_EQ(rules.MoveAnotherBottle(0, 3, true), 1);
    // The board is now "1 2 - -", "2 1 - -", "2 2 - -", "1 1 - -". Bottles 2 and 3 each hold balls
    // from two sources, so the undos reach the start only by going back through the history from
    // its end.
    ASSERT_EQ(rules.MoveAnotherBottle(1, 2, true), 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(rules.UndoBall());
    EXPECT_EQ(TestBoard::Describe(record.m_listBottleData), start);
}

TEST(Undo, UndoOfACompletingPourClearsCompletion)
{
    SaveIngame record = RecordOf({"1 1 1 -", "2 1 - -"});
    BoardRules rules(record);
    ASSERT_EQ(rules.MoveAnotherBottle(1, 0, true), 1);
    // The fourth 1 fills bottle 0 with a single colour and sets the flag stored in the record.
    // After the undo it holds three balls again, so a flag left set would be stale.
    EXPECT_TRUE(record.m_listBottleData[0].m_isComplete);
    EXPECT_TRUE(rules.UndoBall());
    EXPECT_FALSE(record.m_listBottleData[0].m_isComplete);
}

TEST(RunningPour, StepsOneBallAtATimeAndRecordsWhenItEnds)
{
    SaveIngame record = RecordOf({"2 1 1 1", "- - - -"});
    BoardRules rules(record);
    // StartPour moves the first ball itself. Of the three 1s, two remain for StepPour; the third
    // call finds the 2 on top, returns false and only then writes the history entry with the total
    // of 3.
    const auto pour = rules.StartPour(0, 1, true);
    EXPECT_TRUE(rules.IsPourRunning(pour));
    EXPECT_EQ(TestBoard::Describe(record.m_listBottleData), (Lines{"2 1 1 -", "1 - - -"}));
    EXPECT_TRUE(rules.StepPour(pour));
    EXPECT_TRUE(rules.StepPour(pour));
    EXPECT_TRUE(record.m_listMoveData.empty());
    EXPECT_FALSE(rules.StepPour(pour));
    EXPECT_FALSE(rules.IsPourRunning(pour));
    EXPECT_EQ(record.m_listMoveData, (std::vector<MoveData>{{0, 1, 3}}));
    EXPECT_FALSE(rules.StepPour(pour)); // an ended pour does nothing more
}

TEST(RunningPour, OverlappingPoursAreRecordedInTheOrderTheyEnd)
{
    SaveIngame record = RecordOf({"3 1 1 1", "4 2 2 -", "- - - -", "- - - -"});
    BoardRules rules(record);
    const auto first = rules.StartPour(0, 2, true);
    const auto second = rules.StartPour(1, 3, true);
    // The second pour has two balls: one moved at the start, one here, and the next call ends it.
    // The first pour is still running, so its entry comes later although it started earlier.
    EXPECT_TRUE(rules.StepPour(second));
    EXPECT_FALSE(rules.StepPour(second));
    while (rules.StepPour(first)) {
    }
    EXPECT_EQ(record.m_listMoveData, (std::vector<MoveData>{{1, 3, 2}, {0, 2, 3}}));
}

TEST(RunningPour, SecondPourRetestsEachBallOnTheCurrentBoard)
{
    // Two pours of colour 1 race for the last free slots of bottle 2.
    SaveIngame record = RecordOf({"1 1 - -", "1 1 - -", "1 - - -"});
    BoardRules rules(record);
    const auto a = rules.StartPour(0, 2, true);
    const auto b = rules.StartPour(1, 2, true);
    // Each start has already put one ball into bottle 2, raising it from 1 to 3, and this step
    // takes the last slot. Pour b then ends with one ball moved and leaves its other ball in
    // bottle 1, so the history holds counts of 1 and 2.
    EXPECT_TRUE(rules.StepPour(a)); // bottle 2 now full
    EXPECT_FALSE(rules.StepPour(b));
    EXPECT_FALSE(rules.StepPour(a));
    EXPECT_EQ(TestBoard::Describe(record.m_listBottleData), (Lines{"- - - -", "1 - - -", "1 1 1 1"}));
    EXPECT_EQ(record.m_listMoveData, (std::vector<MoveData>{{1, 2, 1}, {0, 2, 2}}));
}

struct UndoWhileRunningCase {
    const char* name;
    Lines board;
    std::vector<std::pair<int, int>> pours; // started in this order, one ball each so far
    Lines afterUndo;
    std::vector<MoveData> historyAfterUndo;
};

class UndoWhileRunning : public testing::TestWithParam<UndoWhileRunningCase> {};

TEST_P(UndoWhileRunning, FinishesRunningPoursThenUndoesTheLast)
{
    const auto& c = GetParam();
    SaveIngame record = RecordOf(c.board);
    // Colour totals are taken before any pour, so a ball lost or duplicated while pours are
    // finished and undone shows up even if the expected board were written wrongly.
    const auto counts = TestBoard::ColorCounts(record.m_listBottleData);
    BoardRules rules(record);
    std::vector<BoardRules::PourId> ids;
    for (auto [from, to] : c.pours)
        ids.push_back(rules.StartPour(from, to, true));
    // A single call runs the open pours to their end, which records them, and then takes back the
    // last entry. The ids stay usable afterwards: stepping an ended pour just returns false.
    EXPECT_TRUE(rules.UndoBall());
    EXPECT_FALSE(rules.HasRunningPour());
    for (auto id : ids)
        EXPECT_FALSE(rules.StepPour(id)); // the scene's pour task just sees its pour ended
    EXPECT_EQ(TestBoard::Describe(record.m_listBottleData), c.afterUndo);
    EXPECT_EQ(record.m_listMoveData, c.historyAfterUndo);
    EXPECT_EQ(TestBoard::ColorCounts(record.m_listBottleData), counts);
}

// In the racing case the two starts bring the target to 3 balls and finishing the first pour makes
// 4. The second is recorded with 1 ball, and undoing it leaves 3 in the target and both balls back
// in bottle 1.
INSTANTIATE_TEST_SUITE_P(Undo, UndoWhileRunning, testing::Values(
    UndoWhileRunningCase{"OnePourNothingRecordedYet", {"2 1 1 1", "- - - -"}, {{0, 1}}, {"2 1 1 1", "- - - -"}, {}},
    // Finishing the first pour fills the target, which ends the second one early.
    UndoWhileRunningCase{"PoursRacingForOneTarget", {"1 1 - -", "1 1 - -", "1 - - -"}, {{0, 2}, {1, 2}},
        {"- - - -", "1 1 - -", "1 1 1 -"}, {{0, 2, 2}}},
    // The first pour has been recorded; the second is undone after it is finished.
    UndoWhileRunningCase{"OnlyTheLastEndedPourIsUndone", {"4 1 1 1", "4 2 2 -", "- - - -", "- - - -"}, {{0, 2}, {1, 3}},
        {"4 - - -", "4 2 2 -", "1 1 1 -", "- - - -"}, {{0, 2, 3}}}
), [](const auto& info) { return std::string(info.param.name); });

TEST(Undo, WhilePourRunningThatCompletesTheLevelDoesNothing)
{
    SaveIngame record = RecordOf({"1 1 - -", "1 1 - -"});
    BoardRules rules(record);
    rules.StartPour(0, 1, true);
    // Finishing the running pour gathers all four 1s in bottle 1 and completes the level. From
    // then on the undo refuses, so the entry of 2 balls stays in the history.
    EXPECT_FALSE(rules.UndoBall());
    EXPECT_TRUE(rules.IsComplete());
    EXPECT_EQ(record.m_listMoveData, (std::vector<MoveData>{{0, 1, 2}}));
}

TEST(Undo, ReturningBallIsNeverLostWhenTheSourceHasNoRoom)
{
    // A damaged history that claims more balls than fit: the rules refuse the extra moves.
    SaveIngame record = RecordOf({"2 2 2 2", "1 1 1 1"});
    record.m_listMoveData.push_back({0, 1, 3});
    Engine::Log::Capture log;
    BoardRules rules(record);
    EXPECT_TRUE(rules.UndoBall());
    EXPECT_EQ(TestBoard::ColorCounts(record.m_listBottleData), (std::vector<int>{0, 4, 4}));
    // Bottle 0 is already full, so each of the three claimed balls is refused and logged as its
    // own error. The undo still returns true, and the colour counts, indexed by colour number,
    // show four 1s and four 2s.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 3u);
}

TEST(ExtraBottle, AddsOneEmptyBottleLastOnceAndRaisesTheEvent)
{
    SaveIngame record = RecordOf({"1 2 - -", "2 - - -"});
    int raised = 0;
    // The event is static and the handler holds a reference to the local counter. It must be
    // removed before the test returns, or a later AddBottle would write to a dead variable.
    const auto handle = Controller::Ingame::m_eventChangeAddBottle.Add([&] { ++raised; });
    BoardRules rules(record);
    EXPECT_TRUE(rules.AddBottle());
    EXPECT_FALSE(rules.AddBottle());
    Controller::Ingame::m_eventChangeAddBottle.Remove(handle);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(record.m_isAddBottle);
    EXPECT_EQ(TestBoard::Describe(record.m_listBottleData), (Lines{"1 2 - -", "2 - - -", "- - - -"}));
    EXPECT_EQ(rules.MoveAnotherBottle(0, 2, true), 1);
    EXPECT_TRUE(rules.UndoBall());
    EXPECT_EQ(record.m_listBottleData.size(), 3u); // undo keeps the extra bottle
}

// Turns each callback into a short text line, so a test can compare the whole sequence, order
// included, with one list. " animated" is added only when the flag is true.
class Recorder : public BoardListener {
public:
    std::vector<std::string> calls;
    void OnMoveBall(int from, int to, bool animate) override { Add("move", from, to, animate); }
    void OnMoveAdditionBall(int from, int to, bool animate) override { Add("more", from, to, animate); }
    void OnOpenBall(int bottle) override { calls.push_back("open " + std::to_string(bottle)); }
    void OnPourDropBack(int from) override { calls.push_back("drop " + std::to_string(from)); }
    void OnPourEnded(int from, int to, int32_t count) override
    {
        calls.push_back("end " + std::to_string(from) + ">" + std::to_string(to) + " x" + std::to_string(count));
    }
    void OnCheckBottleComplete(bool effect) override { calls.push_back(effect ? "complete effect" : "complete"); }
    void OnReleaseSelection() override { calls.push_back("release"); }
    void OnAddBottle() override { calls.push_back("add"); }

private:
    void Add(const char* what, int from, int to, bool animate)
    {
        calls.push_back(std::string(what) + " " + std::to_string(from) + ">" + std::to_string(to) + (animate ? " animated" : ""));
    }
};

TEST(ViewHook, PourUndoAndExtraBottleAreReportedInOrder)
{
    SaveIngame record = RecordOf({"5h 2h 2 2", "- - - -"});
    Recorder recorder;
    BoardRules rules(record, &recorder);
    rules.MoveAnotherBottle(0, 1, true);
    // The hidden 2 has the same colour as the two above it and pours with them, giving three moves
    // of which only the first is animated. The 5 left on top is then opened, and the end line
    // carries the total.
    EXPECT_EQ(recorder.calls, (Lines{"move 0>1 animated", "more 0>1", "more 0>1", "drop 0", "open 0", "complete", "end 0>1 x3"}));
    recorder.calls.clear();
    rules.UndoBall();
    // An undo first releases the selection. Each returning ball is then reported as an animated
    // move of its own, unlike the pour, where the later balls came through the addition callback.
    EXPECT_EQ(recorder.calls, (Lines{"release", "move 1>0 animated", "move 1>0 animated", "move 1>0 animated", "complete effect"}));
    recorder.calls.clear();
    rules.AddBottle();
    EXPECT_EQ(recorder.calls, (Lines{"add"}));
}

TEST(BoardLog, EveryBallMoveWritesTheBoardLine)
{
    SaveIngame record = RecordOf({"0 0 3 3", "2 - - -", "- - - -"});
    Engine::Log::Capture log;
    BoardRules rules(record);
    rules.MoveAnotherBottle(0, 2, true);
    std::vector<std::string> lines;
    for (const auto& entry : log.Entries())
        lines.push_back(entry.message);
    // One line is written per ball, after it has moved, so the half-finished pour is visible in
    // the first line. Comparing all captured entries also proves that nothing else was logged.
    EXPECT_EQ(lines, (Lines{"[0,0,3,-1], [2,-1,-1,-1], [3,-1,-1,-1]", "[0,0,-1,-1], [2,-1,-1,-1], [3,3,-1,-1]"}));
}

} // namespace
