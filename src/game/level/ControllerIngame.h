#pragma once
// Builds, resumes and closes the game in the in-game record (Save::Ingame::saveIngame).
#include "data/save/SaveIngame.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <vector>

namespace Controller::Ingame {

// Raised whenever the extra-bottle flag is set or cleared.
extern Engine::Event m_eventChangeAddBottle;

// At the start of the game scene: resumes the game in progress, or builds a new game of
// Data::Level::currentLevel from its map. A game in progress whose board is unusable (no bottles,
// a gap below a ball, a colour id outside 0..12, or already complete) is logged and replaced by a
// new game.
void SetData();

// true: sets the flag and appends an empty bottle at the end of the board; false: clears the flag
// and leaves the board. Raises m_eventChangeAddBottle in both cases.
void SetAddBottleData(bool isActive);
void SetAddBottleData(SaveIngame& record, bool isActive);

// Ends the game in progress; isReset tells whether it ended by a restart of its level.
void DeleteData(bool isReset);

// One bottle's balls from a map row: entries 0 or greater are balls, slots below `hide` hidden.
BallSlots GetNewBallDatas(const std::vector<int32_t>& datas, int hide);

// Start-up: a game stays in progress only if it was, uses the extra bottle and is past level 2.
void CheckLoadPlayingGame();

} // namespace Controller::Ingame
