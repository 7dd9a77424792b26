#pragma once
// The builders of the runtime records: each gives the new value of one holder field.
#include <vector>

#include "data/runtime/DataRecords.h"

struct DataLoadAchievementGameService {
    static std::vector<AchievementGameServiceData> GetValue();
};
struct DataLoadDailyFree {
    static DailyFreeData GetValue();
};
struct DataLoadDailyFreeReward {
    static std::vector<DailyFreeRewardData> GetValue();
};
// Today's missions in saved order. A saved mission whose kind has no table row is logged and
// dropped from the saved list.
struct DataLoadDailyMission {
    static std::vector<DailyMissionData> GetValue();
};
struct DataLoadPass {
    static std::vector<PassData> GetValue();
};
struct DataLoadSetting {
    static SettingData GetValue();
};
struct DataLoadBottleSkin {
    static std::vector<SkinData> GetValue();
};
struct DataLoadBGSkin {
    static std::vector<SkinData> GetValue();
};
struct DataLoadCapSkin {
    static std::vector<SkinData> GetValue();
};
struct DataLoadUser {
    static UserData GetValue();
};
