#pragma once
// The level catalogue and the state of the level being played. Not stored itself: the SaveLevel
// records it points at are.
#include "data/runtime/IQCharacterData.h"
#include "data/runtime/LevelData.h"

#include <vector>

namespace Data::Level {

extern std::vector<LevelData> levelDatas; // level 1 first: position = level - 1
extern int currentLevel;
extern int currentTime;
extern int currentMove;
extern IQCharacterData currentIQ; // the rating of the last cleared play
extern bool isFirstClearMap;
extern int levelClearCount;

// Builds the catalogue: one LevelData per level map (the level table's count when its last row
// is the last map, else the text resources under "Table/Output" counted), joined to the player's
// record of that level (created when missing). Reads no map.
void DataLoadLevel();

// The entry of this level number, or null.
LevelData* GetLevelData(int level);
// The first open level, or the last level when none is open (null for an empty catalogue).
LevelData* GetLastOpenLevelData();
// The last cleared level, or the first level when none is cleared (null for an empty catalogue).
LevelData* GetLastClearLevelData();

} // namespace Data::Level
