/*
 * Defines the save holders other than the in-game and level ones, with the lookups that create a
 * missing pass or skin record. The lists are deques, so appending a record leaves references
 * handed out earlier valid.
 */
#include "data/save/Save.h"

namespace Save {

SaveDailyFree DailyFree::saveDailyFree;
std::deque<SaveDailyMission> DailyMission::saveDailyMissions;
std::deque<SaveItem> Item::itemSaves;
std::deque<SavePass> Pass::savePasses;
SaveSetting Setting::saveSetting;
SaveSettingSymbol Setting::saveSettingSymbol;
std::deque<SaveSkin> Skin::saveBottleSkins;
std::deque<SaveSkin> Skin::saveBGSkins;
std::deque<SaveSkin> Skin::saveCapSkins;
SaveUserData UserData::userSave;
SaveLocalUserData UserData::localUserData;

namespace {

SaveSkin& FindOrCreateSkin(std::deque<SaveSkin>& list, const TableSkin& row)
{
    for (auto& record : list)
        if (record.index == row.index)
            return record;
    // The initial open flag comes from the table only here; an existing record keeps its own, even
    // if the row's open_level changes later.
    return list.emplace_back(row.index, row.open_level == 0);
}

} // namespace

SavePass& Pass::GetSavePass(int index)
{
    for (auto& record : savePasses)
        if (record.index == index)
            return record;
    return savePasses.emplace_back(index);
}

SaveSkin& Skin::GetSaveBottleSkin(const TableSkin& row) { return FindOrCreateSkin(saveBottleSkins, row); }
SaveSkin& Skin::GetSaveBGSkin(const TableSkin& row) { return FindOrCreateSkin(saveBGSkins, row); }
SaveSkin& Skin::GetSaveCapSkin(const TableSkin& row) { return FindOrCreateSkin(saveCapSkins, row); }

} // namespace Save
