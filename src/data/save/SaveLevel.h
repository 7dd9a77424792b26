#pragma once
// The player's record of one level.
#include "data/Enums.h"

#include <cstdint>

struct SaveLevel {
    int32_t level = 0; // level number, from 1
    int32_t i = 0;     // best IQ, 0 until the first clear
    int32_t m = 0;     // moves of a clear
    int32_t t = 0;     // whole seconds of a clear
    LOCK_STATE state = LOCK_STATE::CLOSE;

    SaveLevel() = default;
    // Level 1 starts open, every other level closed.
    explicit SaveLevel(int32_t level_) : level(level_), state(level_ == 1 ? LOCK_STATE::OPEN : LOCK_STATE::CLOSE) {}
    SaveLevel(int32_t level_, LOCK_STATE state_) : level(level_), state(state_) {}
};
