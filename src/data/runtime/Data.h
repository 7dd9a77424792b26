#pragma once
// The runtime records, built once at start-up from the tables and the saved records (and again
// after a cloud payload is applied). Lookups are linear scans and give none for unknown indices.
#include <string>
#include <vector>

#include "data/runtime/DataRecords.h"
#include "data/runtime/DataItem.h"
#include "data/runtime/DataIQ.h"

namespace Data {

namespace Achievement {
inline std::vector<AchievementGameServiceData> achievementGameServiceDatas;
// The leaderboard of the running platform.
const std::string& GetLeaderboardID();
} // namespace Achievement

namespace DailyFree {
inline DailyFreeData dailyFreeData;
inline std::vector<DailyFreeRewardData> dailyFreeRewardDatas;
inline int currentReward = 0;
inline bool enableAlert = false;
const DailyFreeRewardData* GetDailyFreeRewardData(int index);
int GetTotalDailyFreeReward();
} // namespace DailyFree

namespace DailyMission {
inline std::vector<DailyMissionData> dailyMissionDatas;
inline bool enableAlert = false;
DailyMissionData* GetDailyMissionData(int index);
DailyMissionData* GetDailyMissionData(DAILY_MISSION_TYPE type);
} // namespace DailyMission

namespace Pass {
inline std::vector<PassData> passDatas;
inline bool enableAlert = false;
PassData* GetPassData(int index);
bool isEnablePassLevel(int level);
} // namespace Pass

namespace Setting {
inline SettingData settingData;
}

namespace Skin {
inline std::vector<SkinData> skinBottleDatas;
inline std::vector<SkinData> skinBGDatas;
inline std::vector<SkinData> skinCapDatas;
inline std::vector<OpenSkinData> newSkinData;
inline bool m_isNewCapAlert = false;
inline bool m_isNewBottleAlert = false;
inline int selectBottleSkinIndex = -1;
inline int selectBGSkinIndex = -1;
inline int selectCapSkinIndex = -1;
SkinData* GetBottleSkinData(int index);
SkinData* GetBGSkinData(int index);
SkinData* GetCapSkinData(int index);
} // namespace Skin

namespace User {
inline UserData userData;
// Seconds since application start of the last between-levels interstitial; not saved.
inline float lastInterstitialAdsTime = -1000.0f;
} // namespace User

// Builds every field that has a builder (DataLoad.h), holder by holder in declaration order.
void LoadData();

} // namespace Data
