#pragma once
// The controllers' start checks (start-up step 6).
#include "data/Enums.h"

namespace Controller {

// Points the daily-mission and pass slots at their controllers.
void LinkRewards();
// Pending items and gems, the day rollover, the equipped skins, the pass alert, the daily free reward, the
// achievement re-report and the daily missions, in that order.
void Init();

} // namespace Controller
