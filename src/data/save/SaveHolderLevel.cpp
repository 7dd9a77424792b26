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

std::vector<SaveLevel*> GetSaveLevels(int count)
{
    const std::size_t levels = count > 0 ? static_cast<std::size_t>(count) : 0;
    const std::size_t saved = saveLevels.size();
    // The first record of each level, then the level's own place where it holds that level (the
    // place GetSaveLevel tries first).
    std::vector<SaveLevel*> records(levels, nullptr);
    for (SaveLevel& record : saveLevels)
        if (record.level >= 1 && static_cast<std::size_t>(record.level) <= levels && !records[record.level - 1])
            records[record.level - 1] = &record;
    for (std::size_t i = 0; i < levels; ++i) {
        const int level = static_cast<int>(i + 1);
        if (i < saved && saveLevels[i].level == level)
            records[i] = &saveLevels[i];
        else if (!records[i])
            records[i] = &saveLevels.emplace_back(level);
    }
    return records;
}

} // namespace Save::Level
