// Sprite names by pattern, and every name the catalogue can give for the shipped skins, colours,
// missions and characters has a picture behind it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "data/table/Table.h"
#include "engine/render/Sprite.h"
#include "ScreenHarness.h"
#include "ui/SpriteManager.h"

namespace ScreenTest {
namespace {

// Names are built from the index alone, so this test needs no world and no resources.
TEST(SpriteManagerTest, NamesFollowTheirPatterns)
{
    struct Case {
        std::function<std::string(int)> name;
        int argument;
        const char* expected;
    };
    // Indices start at 0 while most picture numbers start at 1, so ball 12 is "ball13"; daily
    // missions keep the index unchanged. IQ characters are padded to at least two digits: 0 gives
    // "01", and 99 gives "100" without being cut.
    const Case cases[] = {
        {SpriteManager::GetBallName, 0, "ball/ball1"},
        {SpriteManager::GetBallName, 12, "ball/ball13"},
        {SpriteManager::GetBottleName, 0, "bottle/bottle1"},
        {SpriteManager::GetCapCatName, 4, "cap/cap5"},
        {SpriteManager::GetBGName, 2, "pattern/pattern3"},
        {SpriteManager::GetBGIconName, 0, "bg_icon/skin_bg_icon1"},
        {SpriteManager::GetDailyMissionIconName, 0, "dailyMission/mission0"},
        {SpriteManager::GetDailyMissionIconName, 6, "dailyMission/mission6"},
        {SpriteManager::GetIQCharacterName, 0, "iq_character/01"},
        {SpriteManager::GetIQCharacterName, 11, "iq_character/12"},
        {SpriteManager::GetIQCharacterName, 99, "iq_character/100"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.name(c.argument), c.expected);
}

TEST(SpriteManagerTest, EveryShippedNameLoadsAndAMissingOneGivesNone)
{
    // Loading needs the harness, which points the resource roots at the game's assets and empties
    // the sprite cache.
    ScreenHarness harness;
    struct Range {
        std::function<SpriteManager::SpritePtr(int)> get;
        int first, last;
    };
    // Both ends are included, so 0 to 12 covers thirteen balls.
    const Range ranges[] = {
        {SpriteManager::GetBall, 0, 12},
        {SpriteManager::GetDailyMissionIcon, 0, 6},
        {SpriteManager::GetIQCharacter, 0, 11},
    };
    for (const Range& range : ranges)
        for (int i = range.first; i <= range.last; ++i)
            EXPECT_NE(range.get(i), nullptr) << i;

    // Every row of the skin tables has its pictures: bottle; cap; background pattern and icon.
    Table::LoadData();
    struct Skins {
        // A reference to the table's own rows, not a copy. The tables are loaded before the array
        // below is built and are not reloaded while it is in use.
        const std::vector<TableSkin>& rows;
        std::vector<std::function<SpriteManager::SpritePtr(int)>> pictures;
        const char* table;
    };
    // A background row needs two pictures, the pattern and its icon; the other kinds need one.
    const Skins skins[] = {
        {Table::Skin::tableBottleSkin, {SpriteManager::GetBottle}, "bottle"},
        {Table::Skin::tableCapSkin, {SpriteManager::GetCapCat}, "cap"},
        {Table::Skin::tableBGSkin, {SpriteManager::GetBG, SpriteManager::GetBGIcon}, "bg_deco"},
    };
    for (const Skins& kind : skins) {
        // An empty table would let the loops below pass without checking anything.
        EXPECT_FALSE(kind.rows.empty()) << kind.table;
        for (const TableSkin& row : kind.rows)
            for (const auto& get : kind.pictures)
                EXPECT_NE(get(row.index), nullptr) << kind.table << " row " << row.index;
    }
    Engine::Log::Capture log;
    // By the naming pattern this asks for "ball/ball41". A name without a picture has to give
    // null, not a substitute sprite.
    EXPECT_EQ(SpriteManager::GetBall(40), nullptr);
}

} // namespace
} // namespace ScreenTest
