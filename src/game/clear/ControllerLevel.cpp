/*
 * Clamps a requested level before making it current: 0 becomes 1, and an empty catalogue sets no
 * upper limit.
 */
#include "game/clear/ControllerLevel.h"

#include "game/level/DataLevel.h"

namespace Controller::Level {

void SetLevel(int level)
{
    const int last = static_cast<int>(Data::Level::levelDatas.size());
    int chosen = level;
    if (chosen <= 0)
        chosen = 1;
    else if (last > 0 && chosen > last)
        chosen = last;
    Data::Level::currentLevel = chosen;
    const LevelData* data = Data::Level::GetLevelData(chosen);
    // A missing catalogue entry or save record gives false.
    Data::Level::isFirstClearMap = data && data->saveData && data->saveData->state == LOCK_STATE::OPEN;
}

} // namespace Controller::Level
