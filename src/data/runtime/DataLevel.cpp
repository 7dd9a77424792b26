#include "data/runtime/DataLevel.h"

#include "data/save/SaveHolderLevel.h"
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
    const int count = Engine::Resources::CountTexts("Table/Output");
    levelDatas.clear();
    levelDatas.reserve(static_cast<std::size_t>(count));
    for (int level = 1; level <= count; ++level)
        levelDatas.emplace_back(level, Save::Level::GetSaveLevel(level));
}

LevelData* GetLevelData(int level)
{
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

LevelData* GetLastClearLevelData()
{
    for (auto it = levelDatas.rbegin(); it != levelDatas.rend(); ++it)
        if (it->saveData->state == LOCK_STATE::COMPLETE)
            return &*it;
    return levelDatas.empty() ? nullptr : &levelDatas.front();
}

} // namespace Data::Level
