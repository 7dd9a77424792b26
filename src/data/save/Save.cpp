#include "data/save/Save.h"

#include <exception>
#include <tuple>

#include "data/save/SaveFields.h"
#include "data/save/SaveLoad.h"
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

} // namespace

void LoadData()
{
    const auto& store = Engine::PreferenceStore::Instance();
    ForEachSaveLoad([&](const auto& entry) { *entry.field = entry.GetValue(store); });
}

void WriteData()
{
    auto& store = Engine::PreferenceStore::Instance();
    ForEachSaveLoad([&](const auto& entry) { entry.Write(store); });
}

void SaveData()
{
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
