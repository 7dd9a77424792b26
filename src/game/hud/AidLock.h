#pragma once
// Whether the HUD's aids (restart, skip, the extra bottle, undo, hint, pause) may act on the game
// on screen. From the moment the board is complete (or a skip is granted) until the result is
// left they are inert and offer no advertisement: the level is already recorded as cleared and
// its banner and result must follow.
namespace AidLock {

// The level on screen is over (completed or skipped) or the scene is being left.
bool IsGameOver();

} // namespace AidLock
