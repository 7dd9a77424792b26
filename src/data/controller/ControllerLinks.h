#pragma once
// Calls from these controllers into subsystems built elsewhere (daily missions, sound, analytics,
// skins, pass, achievements, leaderboard). Each is a slot that the owning subsystem fills at
// start-up; an empty slot does nothing, so the rules here run and test on their own.
#include <functional>

#include "data/Enums.h"

namespace Controller::Links {

// Daily missions: count actions of a kind; draw today's missions at a new day.
inline std::function<void(DAILY_MISSION_TYPE, int)> addMissionCount;
inline std::function<void()> setNewDateMissions;
// Daily free reward: reset today's offers at a new day.
inline std::function<void()> setNewDateDailyFree;
// Sound: the music mute and the effects mute flag.
inline std::function<void(bool)> muteBGM;
inline std::function<void(bool)> muteEffect;
// Analytics: an item was used; a shop offer's buy button was pressed; a shop offer was bought with
// gems (the offer's item: hint or undo).
inline std::function<void(ITEM_TYPE)> useItemAnalytics;
inline std::function<void(ITEM_TYPE)> clickShopItemAnalytics;
inline std::function<void(ITEM_TYPE)> purchaseShopItemAnalytics;
// Real seconds since application start; the engine's clock unless a test sets its own.
inline std::function<float()> realtimeSinceStartup;
// A level's first clear: unlock the skins whose opening level is reached (skins), refresh the pass
// marker (pass), report achievements (game service), send the level-clear event (analytics) and
// report the leaderboard score (game service).
inline std::function<void(int level)> unlockSkins;
inline std::function<void()> checkPassAlert;
inline std::function<void(int level)> achieveGameservice;
inline std::function<void(int level)> levelClearAnalytics;
inline std::function<void(int level)> reportLeaderboard;
// Analytics of the rewards: a free pass reward claimed (its level), a daily mission completed or
// its reward claimed (the mission's kind). Rewarded advertisements paid out go through
// UILinks::rewardAdsAnalytics.
inline std::function<void(int level)> clearLevelRewardAnalytics;
inline std::function<void(int type)> missionCompleteAnalytics;
inline std::function<void(int type)> missionGetRewardAnalytics;

inline void AddMissionCount(DAILY_MISSION_TYPE type, int count)
{
    if (addMissionCount)
        addMissionCount(type, count);
}
inline void SetNewDateMissions()
{
    if (setNewDateMissions)
        setNewDateMissions();
}
inline void SetNewDateDailyFree()
{
    if (setNewDateDailyFree)
        setNewDateDailyFree();
}
inline void MuteBGM(bool mute)
{
    if (muteBGM)
        muteBGM(mute);
}
inline void MuteEffect(bool mute)
{
    if (muteEffect)
        muteEffect(mute);
}
inline void Call(const std::function<void(ITEM_TYPE)>& slot, ITEM_TYPE type)
{
    if (slot)
        slot(type);
}
inline void UseItemAnalytics(ITEM_TYPE type) { Call(useItemAnalytics, type); }
inline void Call(const std::function<void()>& slot)
{
    if (slot)
        slot();
}
inline void Call(const std::function<void(int)>& slot, int value)
{
    if (slot)
        slot(value);
}
float RealtimeSinceStartup();

} // namespace Controller::Links
