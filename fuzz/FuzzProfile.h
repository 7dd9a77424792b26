#pragma once
// The small profile the payload targets start every input from: level 1 cleared, level 2 open,
// 42 gems, one item, one open cap and one mission.
#include "data/save/Save.h"

namespace FuzzProfile {

inline void Reset()
{
    Save::Level::saveLevels = {SaveLevel(1, LOCK_STATE::COMPLETE), SaveLevel(2)};
    Save::UserData::userSave = SaveUserData{};
    Save::UserData::userSave.gem = 42;
    Save::Item::itemSaves = {SaveItem{}};
    Save::Skin::saveCapSkins = {SaveSkin(0, true)};
    Save::DailyMission::saveDailyMissions = {SaveDailyMission(3)};
}

} // namespace FuzzProfile
