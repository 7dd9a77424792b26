#pragma once
// One bottle: exactly four slots, slot 0 the bottom, filled from the bottom without gaps.
// Copying a BottleData shares its balls; Clone() makes an independent copy.
#include "data/board/BallData.h"

#include <array>

constexpr int kBottleCapacity = 4;

using BallSlots = std::array<BallRef, kBottleCapacity>;

struct BottleData {
    bool m_isComplete = false;
    BallSlots m_arrayBall{};

    BottleData() = default;
    // Stores the slots and sets m_isComplete: slot 0 filled and slots 1 to 3 of slot 0's colour.
    explicit BottleData(BallSlots arrayBall);

    // The completion test applied to this bottle alone.
    bool IsFullOfOneColor() const;
    BottleData Clone() const;
};
