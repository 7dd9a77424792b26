#include "data/save/Save.h"

#include <exception>
#include <tuple>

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
    // A file that holds none of the game's entries while the backup does (an emptied or foreign
    // file) is damaged as a whole, not a new profile.
    if (!HoldsAnyEntry(store, false) && HoldsAnyEntry(store, true))
        store.UseBackup("it holds none of the game's entries");
    ForEachSaveLoad([&](const auto& entry) { *entry.field = entry.GetValue(store); });
    for (const char* key : integerKeys)
        CheckIntegerEntry(store, key);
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
// Util::Nrbf::Error when the payload cannot be decoded.
auto DecodeCloud(std::span<const uint8_t> datas)
{
    const auto decoded = Util::Serialization::GetDeserialize(datas);
    return std::apply(
        [&](const auto&... entry) {
            return std::make_tuple([&] {
                using T = std::decay_t<decltype(*entry.field)>;
                std::optional<T> value;
                if constexpr (std::decay_t<decltype(entry)>::cloud)
                    if (decoded.Has(entry.name))
                        value = decoded.template Get<T>(entry.name);
                return value;
            }()...);
        },
        saveLoads);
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

bool IsCloudPayload(std::span<const uint8_t> datas)
{
    try {
        const auto values = DecodeCloud(datas);
        return std::apply([](const auto&... value) { return (value.has_value() || ...); }, values);
    } catch (const std::exception&) {
        // Util::Nrbf::Error, or whatever else a payload of another kind makes a reader throw.
        return false;
    }
}

} // namespace Save
