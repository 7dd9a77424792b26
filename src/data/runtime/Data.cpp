/*
 * Fills the runtime holders and answers lookups on them. A tuple pairs the address of each built
 * field with a builder type, and LoadData walks it, assigning each builder's result over the old
 * value. Most lookups hand out pointers into those vectors, so a pointer fetched before a reload
 * must not be used after it.
 */
#include "data/runtime/Data.h"

#include <tuple>

#include "data/runtime/DataLoad.h"
#include "data/runtime/DataLevel.h"

namespace Data {
namespace {

// A holder field and the builder that fills it.
template <class Builder, class T>
struct DataField {
    using BuilderType = Builder;
    T* field;
};

// The level catalogue fills its holder itself.
struct DataLoadLevelCatalogue {
    static std::vector<LevelData> GetValue()
    {
        Level::DataLoadLevel();
        // DataLoadLevel has just filled this same vector; the move empties it into the return
        // value, and LoadData then assigns that back.
        return std::move(Level::levelDatas);
    }
};

// The caller names Builder while T is deduced from the address, so a builder whose result does not
// fit its field fails to compile in LoadData.
template <class Builder, class T>
DataField<Builder, T> Built(T* field)
{
    return {field};
}

// Every built field, holder by holder in declaration order. Adding one is a line here.
const auto dataLoads = std::make_tuple(
    Built<DataLoadAchievementGameService>(&Achievement::achievementGameServiceDatas),
    Built<DataLoadDailyFree>(&DailyFree::dailyFreeData),
    Built<DataLoadDailyFreeReward>(&DailyFree::dailyFreeRewardDatas),
    Built<DataLoadDailyMission>(&DailyMission::dailyMissionDatas),
    Built<DataLoadIQCharacterData>(&IQ::iQCharacterDatas),
    Built<DataLoadItem>(&Item::items),
    Built<DataLoadLevelCatalogue>(&Level::levelDatas),
    Built<DataLoadPass>(&Pass::passDatas),
    Built<DataLoadSetting>(&Setting::settingData),
    Built<DataLoadBottleSkin>(&Skin::skinBottleDatas),
    Built<DataLoadBGSkin>(&Skin::skinBGDatas),
    Built<DataLoadCapSkin>(&Skin::skinCapDatas),
    Built<DataLoadUser>(&User::userData));

// Gives the first match, so with a duplicated index the later record cannot be reached through
// here.
template <class T>
T* FindByIndex(std::vector<T>& list, int index)
{
    for (auto& data : list)
        if (data.index == index)
            return &data;
    return nullptr;
}

const std::string leaderboardAndroid = "leaderboard_rank";
const std::string leaderboardOther = "leaderboard_rank";

} // namespace

void LoadData()
{
    // The comma fold evaluates left to right, so the builders run one after another in tuple
    // order.
    std::apply(
        [](const auto&... load) {
            ((*load.field = std::decay_t<decltype(load)>::BuilderType::GetValue()), ...);
        },
        dataLoads);
}

const std::string& Achievement::GetLeaderboardID()
{
#ifdef __ANDROID__
    return leaderboardAndroid;
#else
    return leaderboardOther;
#endif
}

const DailyFreeRewardData* DailyFree::GetDailyFreeRewardData(int index) { return FindByIndex(dailyFreeRewardDatas, index); }

int DailyFree::GetTotalDailyFreeReward()
{
    int total = 0;
    for (const auto& data : dailyFreeRewardDatas)
        total += data.rewardCount;
    return total;
}

DailyMissionData* DailyMission::GetDailyMissionData(int index) { return FindByIndex(dailyMissionDatas, index); }
// Relies on the enum's numeric value being the record's index.
DailyMissionData* DailyMission::GetDailyMissionData(DAILY_MISSION_TYPE type)
{
    return GetDailyMissionData(static_cast<int>(type));
}

PassData* Pass::GetPassData(int index) { return FindByIndex(passDatas, index); }

// Only an exact match counts: with milestones at levels 10 and 20, level 15 gives false.
bool Pass::isEnablePassLevel(int level)
{
    for (const auto& data : passDatas)
        if (data.level == level)
            return true;
    return false;
}

SkinData* Skin::GetBottleSkinData(int index) { return FindByIndex(skinBottleDatas, index); }
SkinData* Skin::GetBGSkinData(int index) { return FindByIndex(skinBGDatas, index); }
SkinData* Skin::GetCapSkinData(int index) { return FindByIndex(skinCapDatas, index); }

} // namespace Data

const std::string& AchievementGameServiceData::GetID() const
{
#ifdef __ANDROID__
    return aos_id;
#else
    return ios_id;
#endif
}
