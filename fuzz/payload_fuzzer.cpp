// Feeds arbitrary bytes to the cloud payload reader: Save::LoadCloud must either apply a payload
// or throw Util::Nrbf::Error having replaced nothing; it must never crash or hang.
#include <cstddef>
#include <cstdint>
#include <span>

#include "data/save/Save.h"
#include "data/save/SaveFields.h"
#include "util/Json.h"
#include "util/Nrbf.h"

namespace {

std::string Snapshot()
{
    return Util::Json::SerializeObject(Save::Level::saveLevels) + Util::Json::SerializeObject(Save::UserData::userSave) +
           Util::Json::SerializeObject(Save::Item::itemSaves) + Util::Json::SerializeObject(Save::Skin::saveCapSkins) +
           Util::Json::SerializeObject(Save::DailyMission::saveDailyMissions);
}

void Reset()
{
    Save::Level::saveLevels = {SaveLevel(1, LOCK_STATE::COMPLETE), SaveLevel(2)};
    Save::UserData::userSave = SaveUserData{};
    Save::UserData::userSave.gem = 42;
    Save::Item::itemSaves = {SaveItem{}};
    Save::Skin::saveCapSkins = {SaveSkin(0, true)};
    Save::DailyMission::saveDailyMissions = {SaveDailyMission(3)};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Reset();
    const std::string before = Snapshot();
    try {
        Save::LoadCloud(std::span(data, size));
    } catch (const Util::Nrbf::Error&) {
        if (Snapshot() != before)
            __builtin_trap();
    }
    return 0;
}
