#pragma once
// Holder of the level records (preference key "level"). A deque keeps every record at a stable
// address while the list grows, so runtime records may point at them.
#include "data/save/SaveLevel.h"

#include <deque>
#include <vector>

namespace Save::Level {

extern std::deque<SaveLevel> saveLevels;

// The first record of this level; a new record SaveLevel(level) is appended when there is none.
SaveLevel& GetSaveLevel(int level);

// The records of levels 1..count in level order, exactly as GetSaveLevel(1) ... GetSaveLevel(count)
// give them one after another (missing ones appended in that order), in one pass over the list.
std::vector<SaveLevel*> GetSaveLevels(int count);

} // namespace Save::Level
