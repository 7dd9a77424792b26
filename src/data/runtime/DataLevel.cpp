/*
 * Pairs the player's saved level records with level numbers and finds entries by number or by lock
 * state. The lookups return pointers into levelDatas, which DataLoadLevel invalidates when it
 * rebuilds the list.
 */
#include "data/runtime/DataLevel.h"

#include "data/save/SaveCheck.h"
#include "data/save/SaveHolderLevel.h"
#include "data/table/Table.h"
#include "engine/resources/Resources.h"

namespace Data::Level {

std::vector<LevelData> levelDatas;
int currentLevel = 0;
int currentTime = 0;
int currentMove = 0;
IQCharacterData currentIQ;
bool isFirstClearMap = false;
int levelClearCount = 0;

void DataLoadLevel()
{
    const int count = Save::Check::GetLevelCount();
    const std::vector<SaveLevel*> records = Save::Level::GetSaveLevels(count);
    levelDatas.clear();
    levelDatas.reserve(records.size());
    // The number comes from the position alone, so the records must arrive in level order:
    // records[6] becomes level 7.
    for (std::size_t i = 0; i < records.size(); ++i)
        levelDatas.emplace_back(static_cast<int>(i + 1), *records[i]);
}

LevelData* GetLevelData(int level)
{
    // The catalogue holds level n at place n - 1.
    if (level >= 1 && static_cast<std::size_t>(level) <= levelDatas.size() &&
        levelDatas[static_cast<std::size_t>(level - 1)].level == level)
        return &levelDatas[static_cast<std::size_t>(level - 1)];
    // Reached for a number outside the catalogue, or when an entry is not at its expected place.
    for (auto& data : levelDatas)
        if (data.level == level)
            return &data;
    return nullptr;
}

LevelData* GetLastOpenLevelData()
{
    for (auto& data : levelDatas)
        if (data.saveData->state == LOCK_STATE::OPEN)
            return &data;
    return levelDatas.empty() ? nullptr : &levelDatas.back();
}

// Scans from the back, so gaps do not matter: with levels 1, 2 and 4 complete and 3 open, it gives
// 4.
LevelData* GetLastClearLevelData()
{
    for (auto it = levelDatas.rbegin(); it != levelDatas.rend(); ++it)
        if (it->saveData->state == LOCK_STATE::COMPLETE)
            return &*it;
    return levelDatas.empty() ? nullptr : &levelDatas.front();
}

} // namespace Data::Level
