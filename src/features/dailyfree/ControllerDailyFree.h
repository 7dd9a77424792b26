#pragma once
// The daily free reward: up to three advertisement-backed gem rewards a day, paid in table order.
#include "engine/core/Event.h"

namespace Controller::DailyFree {

inline Engine::Event m_eventChangeDailyFree;

// Start-up: the alert is on exactly when rewards remain today.
void Init();
// A new day: nothing claimed yet, alert on.
void SetNewDate();
// Whether another reward can be claimed today.
bool IsRewardLeft();
// Grants the next reward of the day into the pending gems (Data::DailyFree::currentReward);
// does nothing when none is left.
void GetReward();
// Stores the alert and raises m_eventChangeDailyFree.
void SetDailyFreeAlert(bool isActive);

} // namespace Controller::DailyFree
