#pragma once
// The controllers' start checks (start-up step 6) and the new-skin mark reset.
#include "data/Enums.h"

namespace Controller {

// Pending items and gems, the day rollover, then the equipped skins; the pass alert, daily free reward, achievement
// re-report and daily missions join here, in that order, as those features arrive.
void Init();
// Clears the new-skin mark of every skin of the kind (BG has none).
void DisableNewSkin(SKIN_TYPE type);

} // namespace Controller
