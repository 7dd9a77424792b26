#pragma once
// Runtime records: a table row's values joined with the player's saved record. The saved record
// is referred to, not copied, so every change made through saveData is part of the next save.
#include <cstdint>
#include <string>

#include "data/Enums.h"
#include "data/save/SaveDailyFree.h"
#include "data/save/SaveDailyMission.h"
#include "data/save/SavePass.h"
#include "data/save/SaveSetting.h"
#include "data/save/SaveSkin.h"
#include "data/save/SaveUserData.h"

struct AchievementGameServiceData {
    int32_t index = 0;
    std::string ios_id;
    std::string aos_id;
    int32_t level = 0;

    // The id on the running platform's game service: aos_id on Android, ios_id elsewhere.
    const std::string& GetID() const;
};

struct DailyFreeData {
    SaveDailyFree* saveData = nullptr;
};

struct DailyFreeRewardData {
    int32_t index = 0;
    int32_t rewardCount = 0;
};

struct DailyMissionData {
    int32_t index = 0;  // the mission kind
    int32_t target = 0; // the count that completes it
    int32_t reward = 0; // gems
    std::string tranalate; // translation key of its text
    SaveDailyMission* saveData = nullptr;
};

struct PassData {
    int32_t index = 0; // milestone position from 0
    int32_t level = 0; // levelGap x (index + 1)
    int32_t freeReward = 0;
    int32_t adsReward = 0;
    SavePass* saveData = nullptr;
};

struct SettingData {
    SaveSetting* saveData = nullptr;
};

struct SkinData {
    int32_t index = 0;
    int32_t openLevel = 0;
    int32_t price = 0;
    bool isNew = false; // opened by a level clear and not yet announced; not saved
    SaveSkin* saveData = nullptr;
};

struct OpenSkinData {
    SKIN_TYPE skinType = SKIN_TYPE::CAP;
    int32_t index = 0;
};

struct UserData {
    SaveUserData* saveData = nullptr;
    SaveLocalUserData* saveLocalData = nullptr;
};
