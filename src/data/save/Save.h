#pragma once
// The save store: every record the game remembers, held here for the whole run and written to the
// preference store in bulk. Callers read and change the holder fields directly.
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "data/save/SaveDailyFree.h"
#include "data/save/SaveDailyMission.h"
#include "data/save/SaveHolderIngame.h"
#include "data/save/SaveHolderLevel.h"
#include "data/save/SaveItem.h"
#include "data/save/SavePass.h"
#include "data/save/SaveSetting.h"
#include "data/save/SaveSettingSymbol.h"
#include "data/save/SaveSkin.h"
#include "data/save/SaveUserData.h"
#include "data/table/TableRecords.h"

namespace Save {

namespace DailyFree {
extern SaveDailyFree saveDailyFree;
}
namespace DailyMission {
extern std::deque<SaveDailyMission> saveDailyMissions;
}
namespace Item {
extern std::deque<SaveItem> itemSaves;
}
namespace Pass {
extern std::deque<SavePass> savePasses;
// The milestone's record; a new one (both rewards untaken) is appended when there is none.
SavePass& GetSavePass(int index);
} // namespace Pass
namespace Setting {
extern SaveSetting saveSetting;
extern SaveSettingSymbol saveSettingSymbol;
}
namespace Skin {
extern std::deque<SaveSkin> saveBottleSkins;
extern std::deque<SaveSkin> saveBGSkins;
extern std::deque<SaveSkin> saveCapSkins;
// The skin's record; a new one, open exactly when the row opens at level 0, is appended when none.
SaveSkin& GetSaveBottleSkin(const TableSkin& row);
SaveSkin& GetSaveBGSkin(const TableSkin& row);
SaveSkin& GetSaveCapSkin(const TableSkin& row);
} // namespace Skin
namespace UserData {
extern SaveUserData userSave;
extern SaveLocalUserData localUserData;
} // namespace UserData

// Reads every holder from the preference store. An absent, empty or null entry gives the default;
// a damaged entry (not a text, or a text that does not read as its record; for "TermKR" and
// "TermEU" not an integer) is logged, the same key of the backup file is tried, and only then the
// default is used; the file loaded then never becomes the backup. A file holding none of the
// game's entries while the backup does is damaged as a whole and the backup is used.
void LoadData();
// Writes every holder and flushes the store.
void SaveData();
// Writes every holder without the flush (the part of SaveData that the game's frame pays for).
void WriteData();

// The progress records as an MS-NRBF payload.
std::vector<uint8_t> GetCloudSaveData();
// Replaces the progress records by those of a payload. Throws Util::Nrbf::Error, before any record
// is replaced, when the payload cannot be decoded.
void LoadCloud(std::span<const uint8_t> datas);
// What a payload holds, checked without applying it: `valid` when it decodes whole, holds at
// least one progress record and every value is one the game writes (else `reason` says why);
// `clearedLevels` is the number of cleared levels in its level list, -1 when it has none.
struct CloudCheck {
    bool valid = false;
    std::string reason;
    int clearedLevels = -1;
};
CloudCheck CheckCloudPayload(std::span<const uint8_t> datas);
bool IsCloudPayload(std::span<const uint8_t> datas);
// The number of cleared levels of the profile in memory.
int CountClearedLevels();

// Preference keys of the terms consent flags (integer entries).
inline constexpr const char* TermKRKey = "TermKR";
inline constexpr const char* TermEUKey = "TermEU";

} // namespace Save
