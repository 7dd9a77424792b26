/*
 * Joins table rows with the player's saved records by storing, in each runtime record that has
 * one, a pointer into the save holders. Tables and saves must already be loaded, since nothing is
 * read from storage here. The pass and skin builders use getters that append a missing saved
 * record, so building can lengthen the saved lists. When those lists are replaced, as
 * Save::LoadCloud does, the old pointers no longer hold and the records must be built again.
 */
#include "data/runtime/DataLoad.h"

#include <algorithm>

#include "data/save/Save.h"
#include "data/table/Table.h"
#include "engine/core/Log.h"

std::vector<AchievementGameServiceData> DataLoadAchievementGameService::GetValue()
{
    std::vector<AchievementGameServiceData> datas;
    for (const auto& row : Table::Achievement::tableAchievementGameServices)
        datas.push_back({row.index, row.ios_id, row.aos_id, row.level});
    return datas;
}

DailyFreeData DataLoadDailyFree::GetValue() { return {&Save::DailyFree::saveDailyFree}; }

std::vector<DailyFreeRewardData> DataLoadDailyFreeReward::GetValue()
{
    std::vector<DailyFreeRewardData> datas;
    for (const auto& row : Table::DailyFree::tableDailyFreeRewards)
        datas.push_back({row.index, row.reward_count});
    return datas;
}

std::vector<DailyMissionData> DataLoadDailyMission::GetValue()
{
    // Taken by reference, because the erase must change the saved list itself and the records
    // built below point into it.
    auto& saved = Save::DailyMission::saveDailyMissions;
    // Drop unknown kinds first: erasing from the list moves its records.
    std::erase_if(saved, [](const SaveDailyMission& mission) {
        if (Table::DailyMission::GetTableDailyMission(mission.index))
            return false;
        Engine::Log::Error("DataLoadDailyMission: no mission of kind " + std::to_string(mission.index) +
                           " in the table, dropped from today's missions");
        return true;
    });
    std::vector<DailyMissionData> datas;
    for (auto& mission : saved) {
        // The row is found for every mission still here, as the erase above used the same lookup.
        const TableDailyMission* row = Table::DailyMission::GetTableDailyMission(mission.index);
        datas.push_back({row->index, row->complete, row->reward, row->translate, &mission});
    }
    return datas;
}

std::vector<PassData> DataLoadPass::GetValue()
{
    std::vector<PassData> datas;
    if (Table::Pass::tablePasses.empty())
        return datas;
    const TablePass& row = Table::Pass::tablePasses.front();
    // A gap of 0 would divide by zero below.
    if (row.levelGap <= 0)
        return datas;
    // Only whole gaps count: 25 levels with a gap of 10 give 2 milestones, at levels 10 and 20.
    const int count = static_cast<int>(Table::Level::tableLevels.size()) / row.levelGap;
    for (int k = 0; k < count; ++k)
        datas.push_back({k, row.levelGap * (k + 1), row.freeReward, row.adsReward, &Save::Pass::GetSavePass(k)});
    return datas;
}

SettingData DataLoadSetting::GetValue() { return {&Save::Setting::saveSetting}; }

namespace {

// getSave decides which saved list is used. It may append while this loop runs, but growing a
// deque at its end leaves the addresses already stored valid.
std::vector<SkinData> BuildSkins(const std::vector<TableSkin>& rows, SaveSkin& (*getSave)(const TableSkin&))
{
    std::vector<SkinData> datas;
    for (const auto& row : rows)
        datas.push_back({row.index, row.open_level, row.price, false, &getSave(row)});
    return datas;
}

} // namespace

std::vector<SkinData> DataLoadBottleSkin::GetValue()
{
    return BuildSkins(Table::Skin::tableBottleSkin, Save::Skin::GetSaveBottleSkin);
}
std::vector<SkinData> DataLoadBGSkin::GetValue() { return BuildSkins(Table::Skin::tableBGSkin, Save::Skin::GetSaveBGSkin); }
std::vector<SkinData> DataLoadCapSkin::GetValue()
{
    return BuildSkins(Table::Skin::tableCapSkin, Save::Skin::GetSaveCapSkin);
}

UserData DataLoadUser::GetValue() { return {&Save::UserData::userSave, &Save::UserData::localUserData}; }
