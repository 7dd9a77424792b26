// The shipped level set: every map loads and follows the format, no two levels are the same
// board, the colour count only grows, and every level is solved by the game's own rule code with the
// solver's moves, without the extra bottle.
#include "BoardShape.h"
#include "Generator.h"
#include "Solver.h"
#include "data/save/SaveHolderIngame.h"
#include "data/save/SaveHolderLevel.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/board/BoardRules.h"
#include "game/level/ControllerIngame.h"
#include "data/runtime/DataLevel.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <unordered_map>

namespace {

// Checks the shipped maps as data and as playable games. The levels are loaded once for the suite;
// the tests then compare them with the level table, the format rules, the solver and the
// generator. Solver moves and tutorial scripts are replayed through BoardRules, so a map passes
// only if the game itself accepts the pours. Each replay overwrites the global current level and
// saved game, and so has to set up both afresh.
constexpr int kShippedLevels = 3000;

class ShippedLevels : public testing::Test {
protected:
    // Runs once for the whole suite. The asset root has to be set before DataLoadLevel, and the
    // saved levels are cleared so that progress from other suites is not carried in.
    static void SetUpTestSuite()
    {
        Engine::Resources::SetRoots({std::string(BALLPOUR_SOURCE_DIR) + "/assets"});
        Save::Level::saveLevels.clear();
        Data::Level::DataLoadLevel();
    }

    static LevelGen::Board BoardOf(int level)
    {
        return LevelGen::BoardFromRows(Data::Level::GetLevelData(level)->GetMap().b);
    }

    // Plays the pours on a new game of the level through the game's rules; the number of pours
    // after which the level was complete, or -1.
    static int Play(int level, const std::vector<LevelGen::Pour>& pours)
    {
        // SetData takes no argument, so the level number and an empty save must be in place before
        // it. The new save also drops the added-bottle flag of the previous replay.
        Data::Level::currentLevel = level;
        Save::Ingame::saveIngame = SaveIngame{};
        Controller::Ingame::SetData();
        BoardRules rules(Save::Ingame::saveIngame);
        for (std::size_t i = 0; i < pours.size(); ++i) {
            // A pour that moves no ball ends the replay as a failure, and so does a board that is
            // complete before its first pour.
            if (rules.IsComplete() || rules.MoveAnotherBottle(pours[i].from, pours[i].to, true) == 0)
                return -1;
            // Returns at the first complete board, so later pours are not tried: a three-pour list
            // that finishes on its second pour gives 2, and a caller expecting 3 fails.
            if (rules.IsComplete())
                return Save::Ingame::saveIngame.m_isAddBottle ? -1 : static_cast<int>(i + 1);
        }
        // The pours ran out with the board incomplete.
        return -1;
    }
};

TEST_F(ShippedLevels, CatalogueAndLevelTableCoverEveryMap)
{
    ASSERT_EQ(Data::Level::levelDatas.size(), static_cast<std::size_t>(kShippedLevels));
    const auto text = Engine::Resources::LoadText("Table/level");
    ASSERT_TRUE(text);
    const auto table = nlohmann::json::parse(*text);
    ASSERT_EQ(table.size(), static_cast<std::size_t>(kShippedLevels));
    // Table indexes count from 1: entry 0 holds 1 and entry 2999 holds 3000.
    for (int i = 0; i < kShippedLevels; ++i)
        EXPECT_EQ(table[i].at("index").get<int>(), i + 1);
}

TEST_F(ShippedLevels, EveryMapFollowsTheFormatAndIsNew)
{
    // Opened before the first GetMap, so that errors logged while the loop reads the maps are
    // counted at the end.
    Engine::Log::Capture log;
    std::unordered_map<uint64_t, int> shapes;
    int previousColors = 0;
    int firstHidden = 0;
    for (auto& level : Data::Level::levelDatas) {
        const TableMap& map = level.GetMap();
        SCOPED_TRACE("level " + std::to_string(level.level));
        EXPECT_EQ(map.l, level.level);
        EXPECT_GE(map.h, 0);
        EXPECT_LE(map.h, 3);
        std::map<int, int> balls;
        int empties = 0;
        for (const auto& bottle : map.b) {
            // A bottle whose first slot is negative counts as empty.
            empties += bottle[0] < 0 ? 1 : 0;
            for (int ball : bottle)
                if (ball >= 0)
                    ++balls[ball];
            // No bottle may start out finished, with four balls of one colour.
            EXPECT_FALSE(bottle[0] >= 0 && bottle[1] == bottle[0] && bottle[2] == bottle[0] && bottle[3] == bottle[0]);
        }
        const int colors = static_cast<int>(balls.size());
        for (auto [color, count] : balls) {
            EXPECT_GE(color, 0);
            EXPECT_LE(color, kMaxColorId);
            EXPECT_EQ(count, 4) << "colour " << color;
        }
        // With four balls to each colour, this also means that every bottle in use is full. Twelve
        // colours and two empty bottles make 14, the most allowed below.
        EXPECT_EQ(static_cast<int>(map.b.size()), colors + empties);
        EXPECT_LE(map.b.size(), 14u);
        EXPECT_EQ(empties, level.level <= 2 ? 1 : 2);
        EXPECT_GE(colors, previousColors); // the colour count never drops
        previousColors = colors;
        // Keeps the first level with hidden balls. It stays 0 if there is none, which the lower
        // bound after the loop also catches.
        if (map.h > 0 && firstHidden == 0)
            firstHidden = level.level;
        // emplace keeps the entry already there, so on a repeat the message names the earlier
        // level.
        const auto [it, isNew] = shapes.emplace(LevelGen::ShapeKey(LevelGen::BoardFromRows(map.b)), level.level);
        EXPECT_TRUE(isNew) << "same board as level " << it->second;
    }
    // After the loop this is the last level's colour count, and as the count never drops, also the
    // highest.
    EXPECT_EQ(previousColors, 12);
    EXPECT_GT(firstHidden, 2);
    EXPECT_LE(firstHidden, 10);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(ShippedLevels, EveryLevelIsSolvedByTheGameRulesWithoutTheExtraBottle)
{
    LevelGen::SolveOptions shortest;
    // The solver has to return a shortest solution here: a longer one would still play through but
    // would not match m.
    shortest.weightHalves = 2;
    for (auto& level : Data::Level::levelDatas) {
        SCOPED_TRACE("level " + std::to_string(level.level));
        const LevelGen::SolveResult result = LevelGen::Solve(BoardOf(level.level), shortest);
        // Ends the whole test, since an unsolved result has no moves worth replaying.
        ASSERT_TRUE(result.solved);
        EXPECT_EQ(static_cast<int>(result.moves.size()), level.GetMap().m); // m is the shortest length
        // Equal counts mean that the game accepted every pour and that the board became complete
        // on the last one, not before.
        EXPECT_EQ(Play(level.level, result.moves), static_cast<int>(result.moves.size()));
    }
}

TEST_F(ShippedLevels, TutorialLevelsTakeExactlyTheScriptedPours)
{
    // The scripts share their first two pours and differ in the third: {2, 1} on level 1, {1, 2}
    // on level 2.
    const std::vector<LevelGen::Pour> script1{{0, 2}, {1, 0}, {2, 1}};
    const std::vector<LevelGen::Pour> script2{{0, 2}, {1, 0}, {1, 2}};
    EXPECT_EQ(Play(1, script1), 3);
    EXPECT_EQ(Play(2, script2), 3);
    for (int level : {1, 2}) {
        // The replays above show that the scripts work; the solver shows that nothing shorter
        // does.
        const auto result = LevelGen::Solve(BoardOf(level), {LevelGen::SearchMethod::Pruned, 2});
        ASSERT_TRUE(result.solved);
        EXPECT_EQ(result.moves.size(), 3u) << "a shorter way exists on level " << level;
        EXPECT_EQ(Data::Level::GetLevelData(level)->GetMap().h, 0);
    }
}

TEST_F(ShippedLevels, FirstLevelsAreReproducedFromTheSeed)
{
    // Only the count and the threads are set. The seed and the rest are the defaults, so a change
    // to those defaults makes this test fail against the shipped maps.
    LevelGen::GeneratorOptions options;
    options.count = 60;
    options.threads = 2;
    const auto levels = LevelGen::GenerateLevels(options);
    // The levels are laid out within each run of one colour count, so only complete runs match:
    // the last run of a shorter set is cut off.
    const int lastColors = static_cast<int>(LevelGen::PlanLevel(options.count).colors);
    int compared = 0;
    for (const auto& generated : levels) {
        // Skips every level that has the colour count of level 60, the run that may be cut off.
        if (LevelGen::PlanLevel(generated.level).colors == lastColors)
            continue;
        ++compared;
        SCOPED_TRACE("level " + std::to_string(generated.level));
        EXPECT_EQ(BoardOf(generated.level), generated.board);
        EXPECT_EQ(Data::Level::GetLevelData(generated.level)->GetMap().h, generated.hidden);
    }
    // Keeps the skip from emptying the test: at most 10 of the 60 levels may fall in the last run.
    EXPECT_GE(compared, 50);
}

} // namespace
