#include "data/save/SaveHolderLevel.h"

namespace Save::Level {

std::deque<SaveLevel> saveLevels;

SaveLevel& GetSaveLevel(int level)
{
    // Records are normally kept in level order from 1, so the level's own place is tried first
    // (building the catalogue looks up every level once).
    if (level >= 1 && static_cast<std::size_t>(level) <= saveLevels.size()) {
        SaveLevel& guess = saveLevels[static_cast<std::size_t>(level - 1)];
        if (guess.level == level)
            return guess;
    }
    for (auto& record : saveLevels)
        if (record.level == level)
            return record;
    return saveLevels.emplace_back(level);
}

} // namespace Save::Level
