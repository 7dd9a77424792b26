/*
 * Fills the table holders by walking one list that ties each holder to its row type and resource.
 * A load replaces whole vectors, so repeating it adds no duplicate rows.
 */
#include "data/table/Table.h"

#include <tuple>

#include "data/table/TableLoad.h"

namespace Table {
namespace {

// Adding a table is one line here and one field in Table.h.
const auto tableLoads = std::make_tuple(
    TableLoad<TableAchievementGameService>{&Achievement::tableAchievementGameServices, "achievement_gameservice"},
    TableLoad<TableDailyFreeReward>{&DailyFree::tableDailyFreeRewards, "dailyfree"},
    TableLoad<TableDailyMission>{&DailyMission::tableDailyMissions, "dailyMission"},
    TableLoad<TableIQ>{&IQ::tableIQs, "iq"},
    TableLoad<TableIQCharacter>{&IQ::tableIQCharacters, "iq_character"},
    TableLoad<TableItem>{&Item::tableItems, "item"},
    TableLoad<TableLevel>{&Level::tableLevels, "level"},
    TableLoad<TablePass>{&Pass::tablePasses, "pass"},
    TableLoad<TableSkin>{&Skin::tableBottleSkin, "bottle"},
    TableLoad<TableSkin>{&Skin::tableBGSkin, "bg_deco"},
    TableLoad<TableSkin>{&Skin::tableCapSkin, "cap"});

} // namespace

void LoadData()
{
    // The comma fold runs the entries from left to right. A table that cannot be read yields an
    // empty vector, so its holder ends up empty and the next entry still loads.
    std::apply([](const auto&... load) { ((*load.field = load.GetValue()), ...); }, tableLoads);
}

const TableDailyMission* DailyMission::GetTableDailyMission(int index)
{
    // The result points into the vector, so it must not be kept across another LoadData.
    for (const auto& row : tableDailyMissions)
        if (row.index == index)
            return &row;
    return nullptr;
}

} // namespace Table
