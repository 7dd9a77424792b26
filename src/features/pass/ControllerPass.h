#pragma once
// The pass: milestones every few levels, each with a free reward and an advertisement-backed
// reward; the alert is on while a reached milestone's free reward waits.
#include "data/runtime/DataRecords.h"
#include "engine/core/Event.h"

namespace Controller::Pass {

inline Engine::Event m_eventChangePass;

// The highest cleared level (level 1's number when none is cleared).
int GetLastClearLevel();
void CheckAlert();
// Stores the alert and raises m_eventChangePass, changed or not.
void SetPassAlert(bool isActive);
// Grants the free or the advertisement reward into the pending gems; an unreached or already
// claimed reward only recomputes the alert.
void GetReward(PassData& passData, bool isFree);

} // namespace Controller::Pass
