#pragma once
// The save store: every record the game remembers, held here for the whole run and written to the
// preference store in bulk. Callers read and change the holder fields directly.
#include <cstdint>
#include <deque>
#include <span>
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
#include "engine/core/Event.h"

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
// Raised by the application root just before it writes the store on pause and quit, so that what
// must end first (a running pour) is part of that save.
inline Engine::Event m_eventBeforeSave;
// A change the player must not lose (gems, items, a reward, a purchase): the application root
// writes the store within a second, and the changes of one moment share that one write.
void RequestSave();
// Unscaled seconds since the oldest change that waits for a write, or a negative value when none
// waits. Every SaveData clears it.
double GetPendingSaveAge();
// Writes every holder without the flush (the part of SaveData that the game's frame pays for).
void WriteData();

// The progress records as an MS-NRBF payload.
std::vector<uint8_t> GetCloudSaveData();
// Replaces the progress records by those of a payload. Throws Util::Nrbf::Error, before any record
// is replaced, when the payload cannot be decoded.
void LoadCloud(std::span<const uint8_t> datas);
// True when the payload decodes whole and holds at least one progress record (a payload of
// another kind or a damaged one gives false).
bool IsCloudPayload(std::span<const uint8_t> datas);

// Preference keys of the terms consent flags (integer entries).
inline constexpr const char* TermKRKey = "TermKR";
inline constexpr const char* TermEUKey = "TermEU";

} // namespace Save
