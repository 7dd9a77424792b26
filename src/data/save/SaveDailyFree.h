#pragma once
// Today's progress of the daily free reward.
#include <cstdint>

struct SaveDailyFree {
    int32_t rewardCount = 0; // rewards taken today; also the index of the next reward row
};
