// Feeds arbitrary bytes to the cloud payload reader: Save::LoadCloud must either apply a payload
// or throw Util::Nrbf::Error having replaced nothing; it must never crash or hang.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzProfile.h"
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzProfile::Reset();
    const std::string before = Snapshot();
    try {
        Save::LoadCloud(std::span(data, size));
    } catch (const Util::Nrbf::Error&) {
        if (Snapshot() != before)
            __builtin_trap();
    }
    return 0;
}
