/*
 * Keeps the records of the levels and the choice of the current one. SetLevel picks a level, and
 * ClearLevel later writes its result to whichever level is current. The lock state steers the
 * rest: a first clear takes the level from OPEN to COMPLETE and the next one from CLOSE to OPEN.
 */
#include "data/controller/ControllerLevel.h"

#include <algorithm>

#include "data/controller/ControllerLinks.h"
#include "data/controller/ControllerUser.h"
#include "data/controller/ControllerIQ.h"
#include "data/runtime/DataLevel.h"

namespace Controller::Level {

void ClearLevel(bool isSkip, int time, int move)
{
    LevelData* level = Data::Level::GetLevelData(Data::Level::currentLevel);
    Data::Level::currentTime = time;
    Data::Level::currentMove = move;
    const int bottleCount = level ? static_cast<int>(level->GetMap().b.size()) : 0;
    Data::Level::currentIQ = IQ::GetIQ(isSkip, bottleCount, time);
    // Time, moves and rating of the run are already set for readers of Data::Level; without a
    // level there is only no record to update.
    if (!level)
        return;

    SaveLevel& record = *level->saveData;
    // The record keeps the largest moves and time of any clear and the best IQ.
    if (record.m == 0 || move > record.m)
        record.m = move;
    if (record.t == 0 || time > record.t)
        record.t = time;
    if (record.i == 0 || record.i < Data::Level::currentIQ.iq)
        record.i = Data::Level::currentIQ.iq;

    // Counted for replays and skips too, while the steps below run only for a level that is still
    // OPEN.
    Links::AddMissionCount(DAILY_MISSION_TYPE::LEVEL_CLEAR, 1);

    if (record.state != LOCK_STATE::OPEN)
        return;
    // Set before the calls below, so whatever they run finds this level completed.
    record.state = LOCK_STATE::COMPLETE;
    Links::Call(Links::unlockSkins, level->level);
    User::ClearLevel();
    Links::Call(Links::checkPassAlert);
    Links::Call(Links::achieveGameservice, level->level);
    Links::Call(Links::levelClearAnalytics, level->level);
    Links::Call(Links::reportLeaderboard, level->level);
    // Only a CLOSE level is opened, so a next level that is already COMPLETE keeps its state.
    if (LevelData* next = Data::Level::GetLevelData(level->level + 1); next && next->saveData->state == LOCK_STATE::CLOSE)
        next->saveData->state = LOCK_STATE::OPEN;
}

void SetLevel(int level)
{
    const int last = static_cast<int>(Data::Level::levelDatas.size());
    Data::Level::currentLevel = level <= 0 ? 1 : std::min(level, std::max(last, 1));
    const LevelData* chosen = Data::Level::GetLevelData(Data::Level::currentLevel);
    // Noted now, because ClearLevel moves the state on to COMPLETE.
    Data::Level::isFirstClearMap = chosen && chosen->saveData->state == LOCK_STATE::OPEN;
}

bool IsEnableLevelInterAds()
{
    const int every = IsCompleteLevel(50) ? 2 : (IsCompleteLevel(30) ? 3 : 5);
    // The count carries over when the interval shrinks, so it is compared with "less than": a
    // count of 4 from the interval of 5 becomes 5 and passes at once when level 30 has brought the
    // interval down to 3.
    if (++Data::Level::levelClearCount < every)
        return false;
    Data::Level::levelClearCount = 0;
    return true;
}

bool IsCompleteLevel(int level)
{
    const LevelData* data = Data::Level::GetLevelData(level);
    return data && data->saveData->state == LOCK_STATE::COMPLETE;
}

} // namespace Controller::Level
