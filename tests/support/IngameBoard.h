#pragma once
// Test helper: makes the saved game in progress hold a given board, so that the next game scene
// resumes it. Rows are bottles, bottom slot first; -1 is an empty slot, colour + 100 a hidden ball.
#include <array>
#include <memory>
#include <vector>

#include "data/save/Save.h"

namespace TestSupport {

inline SaveIngame& SetIngameBoard(int level, const std::vector<std::array<int, 4>>& rows)
{
    SaveIngame& record = Save::Ingame::saveIngame;
    record = SaveIngame{};
    record.m_isPlaying = true;
    record.m_level = level;
    for (const auto& row : rows) {
        BallSlots slots{};
        for (std::size_t i = 0; i < 4; ++i)
            if (row[i] >= 0)
                slots[i] = std::make_shared<BallData>(row[i] % 100, row[i] >= 100, static_cast<int32_t>(i));
        record.m_listBottleData.emplace_back(slots);
    }
    return record;
}

} // namespace TestSupport
