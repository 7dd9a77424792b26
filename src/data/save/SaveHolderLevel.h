#pragma once
// Holder of the level records (preference key "level"). A deque keeps every record at a stable
// address while the list grows, so runtime records may point at them.
#include "data/save/SaveLevel.h"

#include <deque>

namespace Save::Level {

extern std::deque<SaveLevel> saveLevels;

// The first record of this level; a new record SaveLevel(level) is appended when there is none.
SaveLevel& GetSaveLevel(int level);

} // namespace Save::Level
