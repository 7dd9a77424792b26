#pragma once
// The controllers' start checks (start-up step 6) and the new-skin mark reset.
#include "data/Enums.h"

namespace Controller {

// Points the daily-mission and pass slots at their controllers.
void LinkRewards();
// Pending items and gems, the day rollover, the equipped skins, the pass alert, the daily free reward, the
// achievement re-report and the daily missions, in that order.
void Init();
// Clears the new-skin mark of every skin of the kind (BG has none).
void DisableNewSkin(SKIN_TYPE type);

} // namespace Controller
