#pragma once
// The game in progress, kept so that it can be resumed. A new record has 0, false and empty lists.
#include "data/board/BottleData.h"
#include "data/board/MoveData.h"

#include <cstdint>
#include <vector>

struct SaveIngame {
    int32_t m_level = 0;
    bool m_isPlaying = false;   // a game is in progress and is resumed instead of rebuilt
    bool m_isReset = false;     // the previous game ended by a restart of its level
    bool m_isAddBottle = false; // the extra bottle has been added in this game
    float m_playTime = 0.0f;    // seconds of game time played
    std::vector<BottleData> m_listBottleData; // the board, extra bottle last once added
    std::vector<MoveData> m_listMoveData;     // recorded pours, oldest first
};
