#pragma once
// Daily missions: five distinct rows of the mission table drawn each day, counted from play,
// completed at their target and claimed for gems.
#include "data/Enums.h"
#include "data/runtime/DataRecords.h"
#include "engine/core/Event.h"

namespace Controller::DailyMission {

inline Engine::Event m_eventChangeMission;
inline constexpr int kMissionCount = 5;

// Start-up: checks the saved missions, or draws when there are none.
void Init();
// A new day: draws the day's missions.
void SetNewDate();
void AddMissionCount(DAILY_MISSION_TYPE type, int count);
// Claims a completed mission's reward into the pending gems; false when it is not waiting.
bool GetMissionReward(DailyMissionData& missionData);
// Stores the alert and raises m_eventChangeMission, changed or not.
void SetDailyMissionAlert(bool isActive);
void CheckDailyMission();

} // namespace Controller::DailyMission
