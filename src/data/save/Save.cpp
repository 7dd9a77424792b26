#include "data/save/Save.h"

#include <exception>
#include <tuple>

#include "data/save/SaveCheck.h"
#include "data/save/SaveFields.h"
#include "data/save/SaveLoad.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "util/Serialization.h"

namespace Save {
namespace {

// Every saved field in declaration order. Adding one is a line here and its holder field.
const auto saveLoads = std::make_tuple(
    SaveLoadObject<SaveDailyFree, CloudSaveLoad>{"dailyFree", &DailyFree::saveDailyFree},
    SaveLoadObject<std::deque<SaveDailyMission>, CloudSaveLoad>{"dailyMission", &DailyMission::saveDailyMissions},
    SaveLoadObject<SaveIngame>{"ingame", &Ingame::saveIngame},
    SaveLoadObject<std::deque<SaveItem>, CloudSaveLoad>{"item", &Item::itemSaves},
    SaveLoadObject<std::deque<SaveLevel>, CloudSaveLoad>{"level", &Level::saveLevels},
    SaveLoadObject<std::deque<SavePass>, CloudSaveLoad>{"pass", &Pass::savePasses},
    SaveLoadObject<SaveSetting>{"setting", &Setting::saveSetting},
    SaveLoadObject<SaveSettingSymbol>{"settingSymbol", &Setting::saveSettingSymbol},
    SaveLoadObject<std::deque<SaveSkin>, CloudSaveLoad>{"skinBottle", &Skin::saveBottleSkins},
    SaveLoadObject<std::deque<SaveSkin>, CloudSaveLoad>{"skinBG", &Skin::saveBGSkins},
    SaveLoadObject<std::deque<SaveSkin>, CloudSaveLoad>{"skinCap", &Skin::saveCapSkins},
    SaveLoadObject<SaveUserData, CloudSaveLoad>{"userData", &UserData::userSave},
    SaveLoadObject<SaveLocalUserData>{"localUserData", &UserData::localUserData});

template <class F>
void ForEachSaveLoad(F&& visit)
{
    std::apply([&](const auto&... entry) { (visit(entry), ...); }, saveLoads);
}

// The integer entries kept beside the records.
const char* const integerKeys[] = {TermKRKey, TermEUKey};

bool HoldsAnyEntry(const Engine::PreferenceStore& store, bool inBackup)
{
    const auto has = [&](const std::string& key) { return inBackup ? store.BackupHasKey(key) : store.HasKey(key); };
    bool any = false;
    ForEachSaveLoad([&](const auto& entry) { any = any || has(entry.name); });
    for (const char* key : integerKeys)
        any = any || has(key);
    return any;
}

// An entry with a value: present and neither an empty text nor the JSON text null.
bool HasValue(const Engine::PreferenceStore& store, const std::string& key, bool inBackup)
{
    if (!inBackup) {
        if (store.GetKind(key) != Engine::PreferenceStore::EntryKind::TEXT)
            return store.HasKey(key);
        const std::string text = store.GetString(key);
        return !text.empty() && text != "null";
    }
    const auto text = store.GetBackupString(key);
    return text ? !text->empty() && *text != "null" : store.BackupHasKey(key);
}

// Whether any of the game's JSON entries has a value, or (`progressOnly`) any of the progress ones.
bool HoldsValues(const Engine::PreferenceStore& store, bool inBackup, bool progressOnly)
{
    bool any = false;
    ForEachSaveLoad([&](const auto& entry) {
        using T = std::decay_t<decltype(*entry.field)>;
        if (!progressOnly || Check::IsProgressEntry<T>)
            any = any || HasValue(store, entry.name, inBackup);
    });
    return any;
}

// An integer entry that holds something else is damaged: the backup's integer, else absent (0).
void CheckIntegerEntry(Engine::PreferenceStore& store, const std::string& key)
{
    using Kind = Engine::PreferenceStore::EntryKind;
    const Kind kind = store.GetKind(key);
    if (kind == Kind::NONE || kind == Kind::INTEGER)
        return;
    Engine::Log::Error("Save: \"" + key + "\" is damaged (not an integer); trying the backup");
    store.MarkDamaged();
    if (const auto backup = store.GetBackupInt(key)) {
        store.SetInt(key, *backup);
        Engine::Log::Warning("Save: \"" + key + "\" restored from the backup");
    } else {
        store.DeleteKey(key);
        Engine::Log::Error("Save: no readable \"" + key + "\", starting it from 0");
    }
}

// When the oldest change not yet written was requested; negative when none waits.
double pendingSince = -1.0;

const auto& LevelEntry() { return std::get<SaveLoadObject<std::deque<SaveLevel>, CloudSaveLoad>>(saveLoads); }

// Records of levels the game does not have (a later version's, or made up) are dropped at once, so
// that nothing after the load pays for them.
void DropLevelsBeyondTable(std::deque<SaveLevel>& levels, int count, const char* from)
{
    const std::size_t keep = Check::GetFirstBeyondLevels(levels, count);
    if (keep == levels.size())
        return;
    Engine::Log::Warning("Save: " + std::to_string(levels.size() - keep) + " level records" + from +
                         " beyond the game's " + std::to_string(count) + " levels dropped");
    levels.resize(keep);
}

// The level list must agree with the profile's count of first clears. When it does not, the
// backup's list is tried: the list with more cleared levels is kept (a list that lost records
// never replaces one that has them), and if even that one falls short the count is set to its
// cleared levels, so that what is saved next loads cleanly.
void CheckLevelsAgainstProfile(Engine::PreferenceStore& store, int levelCount)
{
    const std::string reason = Check::CheckAgainstProfile(Level::saveLevels, UserData::userSave);
    if (reason.empty())
        return;
    Engine::Log::Error("Save: \"level\" is damaged (" + reason + "); trying the backup");
    store.MarkDamaged();
    const int cleared = CountClearedLevels();
    if (auto backup = LevelEntry().ReadBackup(store)) {
        DropLevelsBeyondTable(*backup, levelCount, " of the backup");
        std::swap(Level::saveLevels, *backup);
        if (CountClearedLevels() < cleared) {
            std::swap(Level::saveLevels, *backup);
            Engine::Log::Warning("Save: the backup's \"level\" has fewer cleared levels; the file's are kept");
        }
    }
    if (Check::CheckAgainstProfile(Level::saveLevels, UserData::userSave).empty())
        return;
    UserData::userSave.clearLevel = CountClearedLevels();
    Engine::Log::Error("Save: no \"level\" agrees with the profile; the first clears are counted as the " +
                       std::to_string(UserData::userSave.clearLevel) + " cleared levels kept");
}

} // namespace

void RequestSave()
{
    if (pendingSince < 0.0)
        pendingSince = Engine::Time::UnscaledTimePrecise();
}

double GetPendingSaveAge() { return pendingSince < 0.0 ? -1.0 : Engine::Time::UnscaledTimePrecise() - pendingSince; }

void LoadData()
{
    auto& store = Engine::PreferenceStore::Instance();
    // A file that holds none of the game's entries, or no progress, while the backup does (an
    // emptied, foreign or half-written file) is damaged as a whole, not a new profile.
    if (!HoldsAnyEntry(store, false) && HoldsAnyEntry(store, true))
        store.UseBackup("it holds none of the game's entries");
    else if (!HoldsValues(store, false, true) && HoldsValues(store, true, true))
        store.UseBackup("it holds no progress while the backup does");
    const bool inUse = HoldsValues(store, false, false);
    ForEachSaveLoad([&](const auto& entry) { *entry.field = entry.GetValue(store, inUse); });
    // Counting the levels looks at the level files: once for the whole load.
    const int levelCount = Check::GetLevelCount();
    DropLevelsBeyondTable(Level::saveLevels, levelCount, "");
    CheckLevelsAgainstProfile(store, levelCount);
    for (const char* key : integerKeys)
        CheckIntegerEntry(store, key);
    // What was recovered replaces the damaged texts in the store at once, so that a save of the
    // store alone (the terms consent) writes the recovered profile, not the damage.
    if (store.WasDamaged())
        WriteData();
}

void WriteData()
{
    auto& store = Engine::PreferenceStore::Instance();
    ForEachSaveLoad([&](const auto& entry) { entry.Write(store); });
}

void SaveData()
{
    pendingSince = -1.0;
    WriteData();
    Engine::PreferenceStore::Instance().Save();
}

std::vector<uint8_t> GetCloudSaveData()
{
    Util::Serialization::Dictionary dictionary;
    ForEachSaveLoad([&](const auto& entry) {
        if constexpr (std::decay_t<decltype(entry)>::cloud)
            dictionary.Add(entry.name, *entry.field);
    });
    return Util::Serialization::GetSerialize(dictionary);
}

namespace {

// Every cloud record of a payload, decoded; none for a record it does not hold. Throws
// Util::Nrbf::Error when the payload cannot be decoded or holds a value the game never writes
// (Save::Check: counts below 0, unknown kinds, levels out of order or beyond the game's levels, a
// level list that disagrees with the profile).
auto DecodeCloud(std::span<const uint8_t> datas)
{
    const auto decoded = Util::Serialization::GetDeserialize(datas);
    const int levelCount = Check::GetLevelCount();
    auto values = std::apply(
        [&](const auto&... entry) {
            return std::make_tuple([&] {
                using T = std::decay_t<decltype(*entry.field)>;
                std::optional<T> value;
                if constexpr (std::decay_t<decltype(entry)>::cloud)
                    if (decoded.Has(entry.name)) {
                        value = decoded.template Get<T>(entry.name);
                        std::string reason = Check::CheckValue(*value);
                        if constexpr (std::is_same_v<T, std::deque<SaveLevel>>)
                            if (reason.empty() && Check::GetFirstBeyondLevels(*value, levelCount) < value->size())
                                reason = "levels beyond the game's " + std::to_string(levelCount);
                        if (!reason.empty())
                            throw Util::Nrbf::Error(std::string("\"") + entry.name + "\" out of range: " + reason);
                    }
                return value;
            }()...);
        },
        saveLoads);
    const auto& levels = std::get<std::optional<std::deque<SaveLevel>>>(values);
    const auto& profile = std::get<std::optional<SaveUserData>>(values);
    if (levels || profile)
        if (std::string reason = Check::CheckAgainstProfile(levels ? *levels : Level::saveLevels,
                                                            profile ? *profile : UserData::userSave);
            !reason.empty())
            throw Util::Nrbf::Error("\"level\" disagrees with \"userData\": " + reason);
    return values;
}

} // namespace

void LoadCloud(std::span<const uint8_t> datas)
{
    // Decode every record first, so that a bad payload replaces nothing.
    auto values = DecodeCloud(datas);
    std::apply(
        [&](const auto&... entry) {
            std::apply(
                [&](auto&... value) {
                    ((value ? void(*entry.field = std::move(*value)) : void()), ...);
                },
                values);
        },
        saveLoads);
}

CloudCheck CheckCloudPayload(std::span<const uint8_t> datas)
{
    CloudCheck check;
    try {
        const auto values = DecodeCloud(datas);
        if (!std::apply([](const auto&... value) { return (value.has_value() || ...); }, values)) {
            check.reason = "it holds no progress record";
            return check;
        }
        if (const auto& levels = std::get<std::optional<std::deque<SaveLevel>>>(values))
            check.clearedLevels = Check::CountCleared(*levels);
        check.valid = true;
    } catch (const std::exception& e) {
        // Util::Nrbf::Error, or whatever else a payload of another kind makes a reader throw.
        check.reason = e.what();
    }
    return check;
}

bool IsCloudPayload(std::span<const uint8_t> datas) { return CheckCloudPayload(datas).valid; }

int CountClearedLevels() { return Check::CountCleared(Level::saveLevels); }

} // namespace Save
