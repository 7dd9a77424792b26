#include "data/save/SaveHolderLevel.h"

namespace Save::Level {

std::deque<SaveLevel> saveLevels;

SaveLevel& GetSaveLevel(int level)
{
    for (auto& record : saveLevels)
        if (record.level == level)
            return record;
    return saveLevels.emplace_back(level);
}

} // namespace Save::Level
