#pragma once
// The controllers' start checks (start-up step 6) and the new-skin mark reset.
#include "data/Enums.h"

namespace Controller {

// Pending items and gems, the day rollover, then the achievement re-report. The pass alert and the
// daily free reward join before the re-report, the daily missions after it, as they arrive.
void Init();
// Clears the new-skin mark of every skin of the kind (BG has none).
void DisableNewSkin(SKIN_TYPE type);

} // namespace Controller
