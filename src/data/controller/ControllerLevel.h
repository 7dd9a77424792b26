#pragma once
// The level controller's record keeping: choosing the current level, recording a clear with its
// IQ rating, and how often a level end may be followed by an interstitial.
namespace Controller::Level {

// Records the clear of the current level: time, moves, rating, the level's best values, and on
// its first clear the completed state, the cleared-level count and the opening of the next level.
void ClearLevel(bool isSkip, int time, int move);
// Chooses the current level, kept within 1 and the last level.
void SetLevel(int level);
// Counts a result screen left with an interstitial ready; true every N-th time.
bool IsEnableLevelInterAds();
// The level exists in the catalogue and has been cleared.
bool IsCompleteLevel(int level);

} // namespace Controller::Level
