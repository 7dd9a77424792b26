#pragma once
// Small skin tables for the rule tests, built into the runtime records the way start-up builds
// them (a saved record per row, open exactly when the row opens at level 0), and the player's
// gems and equipped skins reset.
#include <vector>

#include "data/runtime/Data.h"
#include "data/save/Save.h"
#include "data/table/Table.h"

namespace SkinTest {

inline std::vector<SkinData> BuildSkins(const std::vector<TableSkin>& rows, std::deque<SaveSkin>& saves,
                                        SaveSkin& (*getSave)(const TableSkin&))
{
    saves.clear();
    std::vector<SkinData> datas;
    for (const TableSkin& row : rows)
        datas.push_back({row.index, row.open_level, row.price, false, &getSave(row)});
    return datas;
}

// Caps: 0 open; 1 and 2 open at level 5; 3 at 15. Bottles: 0 open; 1 at 5; 2 at 10.
// Backgrounds: 0 open; 1 for sale; 2 locked with no price (a bad row).
inline void LoadSkinTables()
{
    Data::Skin::skinCapDatas = BuildSkins({{0, 0, 0}, {1, 5, 200}, {2, 5, 300}, {3, 15, 400}}, Save::Skin::saveCapSkins,
                                          Save::Skin::GetSaveCapSkin);
    Data::Skin::skinBottleDatas = BuildSkins({{0, 0, 0}, {1, 5, 300}, {2, 10, 400}}, Save::Skin::saveBottleSkins,
                                             Save::Skin::GetSaveBottleSkin);
    Data::Skin::skinBGDatas = BuildSkins({{0, 0, 0}, {1, 1, 300}, {2, 1, 0}}, Save::Skin::saveBGSkins, Save::Skin::GetSaveBGSkin);
    Data::Skin::newSkinData.clear();
    Data::Skin::m_isNewCapAlert = Data::Skin::m_isNewBottleAlert = false;
    Data::Skin::selectCapSkinIndex = Data::Skin::selectBottleSkinIndex = Data::Skin::selectBGSkinIndex = -1;
    SaveUserData& user = Save::UserData::userSave;
    user.gem = user.prevGem = 0;
    user.capSkinIndex = user.bottleSkinIndex = user.bgSkinIndex = 0;
}

} // namespace SkinTest
