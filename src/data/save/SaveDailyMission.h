#pragma once
// One of today's drawn missions, in drawing order.
#include <cstdint>

#include "data/Enums.h"

struct SaveDailyMission {
    int32_t index = 0;    // the mission kind, a DAILY_MISSION_TYPE value
    int32_t complete = 0; // progress, never above the target
    LOCK_STATE state = LOCK_STATE::CLOSE; // CLOSE running, OPEN reward waiting, COMPLETE reward taken

    SaveDailyMission() = default;
    explicit SaveDailyMission(int32_t index_) : index(index_) {}
};
