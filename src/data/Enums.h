#pragma once
// Enumerations shared by several subsystems. Stored and sent as their integer values.
#include <cstdint>

enum class LOCK_STATE : int32_t { CLOSE = 0, OPEN = 1, COMPLETE = 2 };

enum class ITEM_TYPE : int32_t { HINT = 0, UNDO = 1 };

enum class SKIN_TYPE : int32_t { CAP = 0, BOTTLE = 1, BG = 2 };

enum class DAILY_MISSION_TYPE : int32_t {
    LEVEL_CLEAR = 0,
    USE_RESET = 1,
    USE_HINT = 2,
    USE_UNDO = 3,
    USE_ADD_BOTTLE = 4,
    SHOW_REWARD_ADS = 5,
    USE_GEM = 6,
};
