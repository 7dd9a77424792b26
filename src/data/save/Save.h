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

// Reads every holder from the preference store.
//
// What the game writes, and so what a good entry looks like: after a start every entry is written,
// none empty or null; the level list holds a record per level, levels 1, 2, 3, ... in order, each
// with its level and state, level 1 open or cleared, at least as many levels cleared as the profile
// counts first clears; every record object holds members of its own; no count, IQ, time or index
// is below 0, item and mission kinds and the day's free rewards (0-3) are ones the game has, and a
// date is the never-set one or one a device clock gives (Save::Check).
//
// The rule: only a file with none of the game's entries holding a value is a new profile, whose
// absent, empty or null entries give the defaults silently. In any other file an entry that is not
// what the game writes is damaged, exactly like a text that does not decode or an entry of the
// wrong kind: it is logged with its key and the reason, the same key of the backup file is tried,
// then the default is used, and the file loaded never becomes the backup (only a file that loaded
// cleanly replaces it). Absent entries count as damage for the progress only (the level list and
// the profile): other entries may come with later versions of the game. A file that holds none of
// the game's entries, or no progress, while the backup does is damaged as a whole and the backup
// is used. A level list that disagrees with the profile is replaced by the backup's list when that
// one holds more cleared levels, and the count of first clears is lowered to the list kept when
// even that falls short. Level records beyond the game's levels are not damage: they are dropped
// at once, logged once. "TermKR" and "TermEU" are damaged when they are not integers.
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
