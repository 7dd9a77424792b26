// Level maps: parsing, rejection of bad maps, the catalogue and its lookups.
#include "data/save/SaveHolderLevel.h"
#include "data/table/Table.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "data/runtime/DataLevel.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Checks level maps from the file to the catalogue built over them. LevelData reads its map on the
// first GetMap and keeps the result, a fallback board included, while DataLoadLevel creates one
// entry per level and joins it to a record in Save::Level::saveLevels. Roots, save list, level
// table and catalogue are static, so a test sets the roots and clears the list before it loads.
// Catalogue entries point into the save list, so clearing that list calls for a new load before
// the entries are used again.
const std::string kFixtures = BALLPOUR_FIXTURES_DIR;

// One broken map, found by its level number under maps/bad; level 99 stands for a map that cannot
// be found.
struct BadMapCase {
    int level;
    const char* reason; // part of the logged line after the resource name
};

class BadMap : public testing::TestWithParam<BadMapCase> {};

TEST_P(BadMap, IsLoggedWithItsNameAndReplacedByAPlayableBoard)
{
    Engine::Resources::SetRoots({kFixtures + "/maps/bad"});
    Save::Level::saveLevels.clear();
    LevelData level(GetParam().level, Save::Level::GetSaveLevel(GetParam().level));
    // Capturing starts before the first GetMap, because that call does the reading and logs the
    // error.
    Engine::Log::Capture log;
    const TableMap& map = level.GetMap();
    const std::string name = LevelData::GetMapResourceName(GetParam().level);
    // Must stop the test on failure, since the next line takes the first entry.
    ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    const std::string line = log.Entries()[0].message;
    // rfind with position 0 matches only at the start of the line, so the resource name has to
    // lead the message.
    EXPECT_EQ(line.rfind(name + ": ", 0), 0u) << line;
    EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
    EXPECT_EQ(CheckTableMap(map), "");
    EXPECT_EQ(map.b, TableMap::Fallback().b);
    level.GetMap(); // the fallback is kept: logged once
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
}

// The level number makes the test name, as the reasons contain spaces and some occur twice, which
// test names do not allow.
INSTANTIATE_TEST_SUITE_P(Maps, BadMap, testing::Values(
    BadMapCase{1, "has 3 slots instead of 4"},
    BadMapCase{2, "a ball above an empty slot"},
    BadMapCase{3, "h -1 is outside"},
    BadMapCase{4, "h 5 is outside"},
    BadMapCase{5, "member h is not a 32-bit integer"},
    BadMapCase{6, "member b is not an array"},
    BadMapCase{7, "slot that is not a 32-bit integer"},
    BadMapCase{8, "not valid JSON"},
    BadMapCase{9, "no bottles"},
    BadMapCase{10, "nothing to solve"},
    BadMapCase{11, "colour id 13"},
    BadMapCase{12, "member l is not a 32-bit integer"},
    BadMapCase{13, "not a JSON object"},
    BadMapCase{14, "entry that is not an array"},
    BadMapCase{15, "member h is not a 32-bit integer"},
    BadMapCase{16, "slot that is not a 32-bit integer"},
    BadMapCase{99, "missing"}
), [](const auto& info) { return "level" + std::to_string(info.param.level); });

// A member that is left out reads as 0 without an error, unlike one of the wrong type, which
// rejects the whole map in the cases above. Level 3 therefore gives l 0 and m 0 but keeps its own
// h of 1.
TEST(Maps, GoodMapReadsEveryMemberAndMissingOnesAsZero)
{
    Engine::Resources::SetRoots({kFixtures + "/maps/good"});
    Save::Level::saveLevels.clear();
    Engine::Log::Capture log;
    LevelData two(2, Save::Level::GetSaveLevel(2));
    EXPECT_EQ(two.GetMap().l, 2);
    EXPECT_EQ(two.GetMap().m, 9);
    EXPECT_EQ(two.GetMap().h, 2);
    ASSERT_EQ(two.GetMap().b.size(), 6u);
    EXPECT_EQ(two.GetMap().b[1], (std::vector<int32_t>{4, 4, -1, -1}));
    LevelData three(3, Save::Level::GetSaveLevel(3));
    EXPECT_EQ(three.GetMap().l, 0);
    EXPECT_EQ(three.GetMap().m, 0);
    EXPECT_EQ(three.GetMap().h, 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

// Four digits are a minimum width: 7 becomes 0007, while 12345 is neither cut nor refused.
TEST(Maps, ResourceNamesArePaddedToFourDigits)
{
    EXPECT_EQ(LevelData::GetMapResourceName(7), "Table/Output/level_0007");
    EXPECT_EQ(LevelData::GetMapResourceName(12), "Table/Output/level_0012");
    EXPECT_EQ(LevelData::GetMapResourceName(12345), "Table/Output/level_12345");
}

TEST(Maps, AMapIsReadOnlyOnce)
{
    // The process id keeps test processes that run at the same time out of each other's directory.
    const auto root = std::filesystem::temp_directory_path() / ("ballpour_maps_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Table/Output");
    const auto file = root / "Table/Output/level_0012.json";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // GetMap reads it.
    std::ofstream(file) << R"({"l":12,"m":3,"h":0,"b":[[0,0,0,1],[1,1,1,0],[-1,-1,-1,-1]]})";
    Engine::Resources::SetRoots({root});
    Save::Level::saveLevels.clear();
    LevelData level(12, Save::Level::GetSaveLevel(12));
    EXPECT_EQ(level.GetMap().l, 12);
    // With the file gone, a second read would log an error and give the fallback board; the
    // unchanged l and the empty log show that the kept map was used.
    std::filesystem::remove_all(root);
    Engine::Log::Capture log;
    EXPECT_EQ(level.GetMap().l, 12);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

// Compares the exact text, so a space or another member order fails. Parsing that text again must
// give the same bottles, including the -1 slots.
TEST(Maps, WrittenFormIsCompactInMemberOrder)
{
    TableMap map;
    map.l = 4;
    map.m = 9;
    map.h = 1;
    map.b = {{0, 1, -1, -1}, {1, 0, -1, -1}};
    EXPECT_EQ(WriteTableMap(map), R"({"l":4,"m":9,"h":1,"b":[[0,1,-1,-1],[1,0,-1,-1]]})");
    std::string error;
    const auto back = ParseTableMap(WriteTableMap(map), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->b, map.b);
}

class Catalogue : public testing::Test {
protected:
    void SetUp() override
    {
        Engine::Resources::SetRoots({kFixtures + "/maps/good"});
        Save::Level::saveLevels.clear();
        Data::Level::DataLoadLevel();
    }
};

// Levels count from 1 and list positions from 0, so level 2 is entry 1, and 0 and 4 fall outside a
// catalogue of three. The entries are compared by address because they must share the saved
// records, not copy them.
TEST_F(Catalogue, HasOneEntryPerMapJoinedToNewRecords)
{
    ASSERT_EQ(Data::Level::levelDatas.size(), 3u);
    ASSERT_EQ(Save::Level::saveLevels.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Data::Level::levelDatas[i].level, i + 1);
        EXPECT_EQ(Data::Level::levelDatas[i].saveData, &Save::Level::saveLevels[i]);
    }
    EXPECT_EQ(Save::Level::saveLevels[0].state, LOCK_STATE::OPEN);
    EXPECT_EQ(Save::Level::saveLevels[1].state, LOCK_STATE::CLOSE);
    EXPECT_EQ(Data::Level::GetLevelData(2), &Data::Level::levelDatas[1]);
    EXPECT_EQ(Data::Level::GetLevelData(0), nullptr);
    EXPECT_EQ(Data::Level::GetLevelData(4), nullptr);
}

// The only saved record is for level 2, so it stands at position 0 and list order no longer
// follows level order. The load has to join by level number and add just the two missing records,
// with level 1 open.
TEST_F(Catalogue, KeepsExistingRecords)
{
    Save::Level::saveLevels.clear();
    Save::Level::saveLevels.emplace_back(2, LOCK_STATE::COMPLETE);
    Data::Level::DataLoadLevel();
    EXPECT_EQ(Data::Level::GetLevelData(2)->saveData->state, LOCK_STATE::COMPLETE);
    EXPECT_EQ(Data::Level::GetLevelData(1)->saveData->state, LOCK_STATE::OPEN);
    EXPECT_EQ(Save::Level::saveLevels.size(), 3u);
}

struct LookupCase {
    std::vector<LOCK_STATE> states;
    int lastOpen;
    int lastClear;
};

class CatalogueLookups : public Catalogue, public testing::WithParamInterface<LookupCase> {};

// The states are written through GetSaveLevel's reference into the records the catalogue already
// points to, so no second load is needed.
TEST_P(CatalogueLookups, LastOpenAndLastClear)
{
    int level = 1;
    for (LOCK_STATE state : GetParam().states)
        Save::Level::GetSaveLevel(level++).state = state;
    EXPECT_EQ(Data::Level::GetLastOpenLevelData()->level, GetParam().lastOpen);
    EXPECT_EQ(Data::Level::GetLastClearLevelData()->level, GetParam().lastClear);
}

using S = LOCK_STATE;
// With no OPEN level the last-open lookup gives the last level, 3, and with no COMPLETE level the
// last-clear lookup gives level 1. A gap does not stop the search: COMPLETE, OPEN, COMPLETE gives
// 2 and 3.
INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueLookups, testing::Values(
    LookupCase{{S::OPEN, S::CLOSE, S::CLOSE}, 1, 1},
    LookupCase{{S::COMPLETE, S::OPEN, S::CLOSE}, 2, 1},
    LookupCase{{S::COMPLETE, S::COMPLETE, S::COMPLETE}, 3, 3},
    LookupCase{{S::COMPLETE, S::OPEN, S::COMPLETE}, 2, 3},
    LookupCase{{S::CLOSE, S::CLOSE, S::CLOSE}, 3, 1}
));

// The records for the catalogue, taken all at once, against GetSaveLevel level by level.
struct RecordListCase {
    const char* name;
    std::vector<int> saved; // level numbers of the saved records, in list order
    int count;
};

class SaveLevelList : public testing::TestWithParam<RecordListCase> {};

// Runs both ways from the same starting list: first one GetSaveLevel per level, then one
// GetSaveLevels for all. Both must pick the same one of several duplicates, add the same records
// and leave the list in the same order.
TEST_P(SaveLevelList, SameRecordsAndSameListAsOneLookupPerLevel)
{
    const auto fill = [] {
        Save::Level::saveLevels.clear();
        int mark = 0;
        for (int level : GetParam().saved)
            Save::Level::saveLevels.emplace_back(level).m = ++mark; // tells duplicates apart
    };
    fill();
    // Holds positions instead of pointers, because the second fill clears the list and would leave
    // pointers to the old records dangling.
    std::vector<std::size_t> expected;
    for (int level = 1; level <= GetParam().count; ++level) {
        const SaveLevel& record = Save::Level::GetSaveLevel(level);
        for (std::size_t i = 0; i < Save::Level::saveLevels.size(); ++i)
            if (&Save::Level::saveLevels[i] == &record)
                expected.push_back(i);
    }
    // Copied after the lookups, so it includes the records they added.
    const std::deque<SaveLevel> expectedList = Save::Level::saveLevels;

    fill();
    const std::vector<SaveLevel*> records = Save::Level::GetSaveLevels(GetParam().count);
    ASSERT_EQ(Save::Level::saveLevels.size(), expectedList.size());
    for (std::size_t i = 0; i < expectedList.size(); ++i) {
        EXPECT_EQ(Save::Level::saveLevels[i].level, expectedList[i].level) << i;
        EXPECT_EQ(Save::Level::saveLevels[i].m, expectedList[i].m) << i;
        EXPECT_EQ(Save::Level::saveLevels[i].state, expectedList[i].state) << i;
    }
    ASSERT_EQ(records.size(), expected.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i], &Save::Level::saveLevels[expected[i]]) << "level " << i + 1;
}

// BeyondTheCount saves levels 9, 0 and -4, which lie outside 1 to 3: they are not handed back but
// must stay in the list. NoLevels asks for nothing, so the result is empty and the two saved
// records remain.
INSTANTIATE_TEST_SUITE_P(Catalogue, SaveLevelList, testing::Values(
    RecordListCase{"None", {}, 4},
    RecordListCase{"InOrder", {1, 2, 3}, 5},
    RecordListCase{"OutOfOrder", {3, 1, 2}, 4},
    RecordListCase{"Gaps", {2, 5}, 6},
    RecordListCase{"Duplicates", {2, 2, 1, 1}, 3},
    RecordListCase{"DuplicateAtItsPlace", {1, 3, 2, 2}, 3},
    RecordListCase{"BeyondTheCount", {9, 1, 0, -4}, 3},
    RecordListCase{"NoLevels", {1, 2}, 0}
), [](const auto& info) { return std::string(info.param.name); });

// The catalogue's count: the level table's when the maps end at its last row, else the maps.
struct CountCase {
    const char* name;
    int maps;      // level_0001 ... of this number
    int tableRows; // rows of the level table
    int extraFiles; // other text files among the maps
    std::size_t levels;
};

class CatalogueCount : public testing::TestWithParam<CountCase> {};

TEST_P(CatalogueCount, FollowsTheMapsPresent)
{
    const auto root = std::filesystem::temp_directory_path() / ("ballpour_count_" + std::to_string(::getpid()));
    // The cases of one process share this directory name, so files left by an interrupted run must
    // not be counted.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Table/Output");
    for (int level = 1; level <= GetParam().maps; ++level)
        std::ofstream(root / (LevelData::GetMapResourceName(level) + ".json")) << "{}";
    for (int i = 0; i < GetParam().extraFiles; ++i)
        std::ofstream(root / "Table/Output" / ("extra_" + std::to_string(i) + ".txt")) << "{}";
    Engine::Resources::SetRoots({root});
    // A copy of the static table, put back right after the load so that other tests see the rows
    // they expect.
    const auto savedRows = Table::Level::tableLevels;
    Table::Level::tableLevels.assign(static_cast<std::size_t>(GetParam().tableRows), TableLevel{});
    Save::Level::saveLevels.clear();
    Data::Level::DataLoadLevel();
    Table::Level::tableLevels = savedRows;
    std::filesystem::remove_all(root);
    EXPECT_EQ(Data::Level::levelDatas.size(), GetParam().levels);
    for (std::size_t i = 0; i < Data::Level::levelDatas.size(); ++i)
        EXPECT_EQ(Data::Level::GetLevelData(static_cast<int>(i + 1)), &Data::Level::levelDatas[i]);
}

// A table that matches keeps other files out of the count: 5 maps, 5 rows and 3 extra files give 5
// levels. Without a table the extra files count too, so 2 maps and 3 extras also give 5. A table
// of 105 rows over 3 maps is not believed and gives 3.
INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueCount, testing::Values(
    CountCase{"TableMatchesMaps", 5, 5, 0, 5},
    CountCase{"TableMatchesMapsBesideOtherFiles", 5, 5, 3, 5},
    CountCase{"TableLongerThanMaps", 3, 105, 0, 3},
    CountCase{"MoreMapsThanRows", 6, 4, 0, 6},
    CountCase{"NoTable", 4, 0, 0, 4},
    CountCase{"OtherFilesWithoutTable", 2, 0, 3, 5},
    CountCase{"NoMaps", 0, 3, 0, 0}
), [](const auto& info) { return std::string(info.param.name); });

// The load must also replace a catalogue left by an earlier test. Callers of the two lookups have
// to expect null here, whereas a catalogue with levels gives an entry even when no state matches.
TEST(EmptyCatalogue, GivesNoLookups)
{
    Engine::Resources::SetRoots({kFixtures + "/maps/none"});
    Data::Level::DataLoadLevel();
    EXPECT_TRUE(Data::Level::levelDatas.empty());
    EXPECT_EQ(Data::Level::GetLastOpenLevelData(), nullptr);
    EXPECT_EQ(Data::Level::GetLastClearLevelData(), nullptr);
}

} // namespace
