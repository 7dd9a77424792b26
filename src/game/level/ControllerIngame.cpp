/*
 * Manages the life of the saved game record: SetData resumes or builds it, DeleteData only flags
 * it as ended, and the next SetData replaces its contents. The moves and the extra-bottle flag
 * therefore stay readable after DeleteData, which is how a restart carries the extra bottle over.
 * CheckLoadPlayingGame narrows at start-up which games SetData may resume.
 */
#include "game/level/ControllerIngame.h"

#include "data/save/SaveHolderIngame.h"
#include "engine/core/Log.h"
#include "game/board/BoardQueries.h"
#include "data/runtime/DataLevel.h"

#include <algorithm>

namespace Controller::Ingame {

Engine::Event m_eventChangeAddBottle;

namespace {

// Balls must fill a bottle from slot 0 without gaps: a ball in slot 2 over an empty slot 1 rejects
// the board. A complete board is rejected too, since nothing is left to play.
bool IsResumable(const SaveIngame& record)
{
    if (record.m_listBottleData.empty())
        return false;
    for (const auto& bottle : record.m_listBottleData) {
        for (int i = 0; i < kBottleCapacity; ++i) {
            const auto& ball = bottle.m_arrayBall[i];
            if (ball && ((i > 0 && !bottle.m_arrayBall[i - 1]) || ball->color < 0 || ball->color > kMaxColorId))
                return false;
        }
    }
    return !BoardQuery::IsComplete(record.m_listBottleData);
}

const TableMap& CurrentMap()
{
    if (LevelData* level = Data::Level::GetLevelData(Data::Level::currentLevel))
        return level->GetMap();
    // Static, so the returned reference stays valid after the call.
    static const TableMap fallback = TableMap::Fallback();
    Engine::Log::Error("Level " + std::to_string(Data::Level::currentLevel) + " is not in the catalogue; using the fallback board");
    return fallback;
}

} // namespace

void SetData()
{
    SaveIngame& record = Save::Ingame::saveIngame;
    if (record.m_isPlaying) {
        if (IsResumable(record)) {
            // The slot a ball sits in is the truth; repair an index a damaged store may carry.
            for (auto& bottle : record.m_listBottleData)
                for (int i = 0; i < kBottleCapacity; ++i)
                    if (bottle.m_arrayBall[i])
                        bottle.m_arrayBall[i]->index = i;
            return;
        }
        Engine::Log::Warning("The saved game of level " + std::to_string(record.m_level) + " has an unusable board; starting a new game");
    }
    record.m_isPlaying = true;
    record.m_playTime = 0.0f;
    record.m_level = Data::Level::currentLevel;
    record.m_listBottleData.clear();
    record.m_listMoveData.clear();
    const TableMap& map = CurrentMap();
    for (const auto& row : map.b)
        record.m_listBottleData.emplace_back(GetNewBallDatas(row, map.h));
    // Runs after the map rows are added, so the extra bottle stays last; without a restart this
    // clears the flag left by the previous game.
    SetAddBottleData(record, record.m_isReset && record.m_isAddBottle);
}

void SetAddBottleData(bool isActive)
{
    SetAddBottleData(Save::Ingame::saveIngame, isActive);
}

void SetAddBottleData(SaveIngame& record, bool isActive)
{
    record.m_isAddBottle = isActive;
    if (isActive)
        record.m_listBottleData.emplace_back(GetNewBallDatas({-1, -1, -1, -1}, 0));
    m_eventChangeAddBottle.Invoke();
}

void DeleteData(bool isReset)
{
    Save::Ingame::saveIngame.m_isPlaying = false;
    Save::Ingame::saveIngame.m_isReset = isReset;
}

// Balls keep their row position and a negative entry leaves its slot empty: {3, 5, -1} with hide 1
// gives a hidden 3 in slot 0 and a visible 5 in slot 1. Entries beyond kBottleCapacity are
// dropped.
BallSlots GetNewBallDatas(const std::vector<int32_t>& datas, int hide)
{
    BallSlots slots{};
    const int count = std::min<int>(kBottleCapacity, static_cast<int>(datas.size()));
    for (int i = 0; i < count; ++i)
        if (datas[i] >= 0)
            slots[i] = std::make_shared<BallData>(datas[i], i < hide, i);
    return slots;
}

void CheckLoadPlayingGame()
{
    SaveIngame& record = Save::Ingame::saveIngame;
    record.m_isPlaying = record.m_isPlaying && record.m_isAddBottle && record.m_level > 2;
}

} // namespace Controller::Ingame
