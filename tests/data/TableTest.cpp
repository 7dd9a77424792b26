/*
 * Loads the JSON tables from a resource folder and checks the rows, the log lines and one lookup.
 * The normal cases read the fixture folder through Table::LoadData(), while the failure cases
 * write their own dailyfree.json to a temporary folder and run a single TableLoad on it. Resource
 * roots and tables are global, so each test sets its roots before it loads.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "data/table/Table.h"
#include "data/table/TableLoad.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

// Called by each test that needs the fixtures, since the bad-table test points the roots at a
// folder it deletes afterwards.
void UseFixtures() { Engine::Resources::SetRoots({std::filesystem::path(BALLPOUR_FIXTURES_DIR) / "data"}); }

} // namespace

TEST(TableLoad, FillsEveryHolderInFileOrder)
{
    UseFixtures();
    // Has to exist before the load to catch its log lines.
    Engine::Log::Capture log;
    Table::LoadData();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    ASSERT_EQ(Table::Achievement::tableAchievementGameServices.size(), 2u);
    EXPECT_EQ(Table::Achievement::tableAchievementGameServices[1].aos_id, "aos_10");
    EXPECT_EQ(Table::DailyFree::tableDailyFreeRewards.size(), 3u);
    EXPECT_EQ(Table::DailyMission::tableDailyMissions.size(), 4u);
    ASSERT_EQ(Table::IQ::tableIQs.size(), 2u);
    EXPECT_EQ(Table::IQ::tableIQs[0].startIQ, 150);
    ASSERT_EQ(Table::IQ::tableIQCharacters.size(), 3u);
    EXPECT_FLOAT_EQ(Table::IQ::tableIQCharacters[1].gap, 2.5f);
    EXPECT_EQ(Table::Level::tableLevels.size(), 105u);
    EXPECT_EQ(Table::Skin::tableBottleSkin.size(), 3u);
    EXPECT_EQ(Table::Skin::tableCapSkin.size(), 2u);
}

TEST(TableLoad, RowRules)
{
    UseFixtures();
    Engine::Log::Capture log;
    Table::LoadData();
    // An empty array is a table without rows and no log line.
    EXPECT_TRUE(Table::Skin::tableBGSkin.empty());
    // An absent member is zero; an extra member is ignored.
    const auto& items = Table::Item::tableItems;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].price, 20);
    EXPECT_EQ(items[0].explain, "ItemHintExplain");
    // The second row has no price.
    EXPECT_EQ(items[1].price, 0);
    EXPECT_FALSE(log.Contains("bg_deco"));
}

TEST(TableLoad, MissingOrBadTableLogsItsNameAndHasNoRows)
{
    const auto dir = std::filesystem::temp_directory_path() / "ballpour-table-test";
    // Tables are looked up as Table/<name>.json below a root, so the folder has to match.
    std::filesystem::create_directories(dir / "Table");
    struct Case {
        const char* text; // nullptr: no file
    };
    // No file, no JSON, an object instead of an array, a text in a number member, rows that are no
    // objects, and 2147483648, one above the largest 32-bit int.
    const Case cases[] = {{nullptr}, {"not json"}, {"{\"index\":0}"}, {"[{\"index\":\"zero\"}]"}, {"[1,2]"},
                          {"[{\"index\":0,\"reward_count\":2147483648}]"}};
    Engine::Resources::SetRoots({dir});
    for (const auto& c : cases) {
        // Clears the previous case's file, so the nullptr case really has none. Removing a file
        // that is not there is no error.
        std::filesystem::remove(dir / "Table" / "dailyfree.json");
        if (c.text)
            std::ofstream(dir / "Table" / "dailyfree.json") << c.text;
        // A planted row, so that an empty table proves the failed load replaced it instead of
        // leaving old rows.
        Table::DailyFree::tableDailyFreeRewards = {{0, 1}};
        Engine::Log::Capture log;
        Table::TableLoad<TableDailyFreeReward> load{&Table::DailyFree::tableDailyFreeRewards, "dailyfree"};
        *load.field = load.GetValue();
        EXPECT_TRUE(Table::DailyFree::tableDailyFreeRewards.empty()) << (c.text ? c.text : "missing");
        const auto entries = log.Entries();
        // One bad table gives exactly one error, whose whole message is the table name.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].level, Engine::LogLevel::Error);
        EXPECT_EQ(entries[0].message, "dailyfree");
    }
    std::filesystem::remove_all(dir);
}

TEST(TableLookup, DailyMissionByKind)
{
    UseFixtures();
    Table::LoadData();
    struct Case {
        int index;
        int expectedReward; // -1: none
    };
    // Kind 2 has two rows and the earlier one, with 15, is returned. A kind between the known
    // ones, past them or negative gives null.
    const Case cases[] = {{0, 10}, {2, 15}, {6, 20}, {1, -1}, {7, -1}, {-1, -1}};
    for (const auto& c : cases) {
        const TableDailyMission* row = Table::DailyMission::GetTableDailyMission(c.index);
        if (c.expectedReward < 0) {
            EXPECT_EQ(row, nullptr) << c.index;
        } else {
            ASSERT_NE(row, nullptr) << c.index;
            EXPECT_EQ(row->reward, c.expectedReward);
        }
    }
}
