/*
 * Loads a level's map on demand and keeps it, so later calls neither read nor parse.
 */
#include "data/runtime/LevelData.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <cstdio>

std::string LevelData::GetMapResourceName(int32_t level)
{
    // The prefix takes 19 characters and a 32-bit number at most 11, so no name is cut.
    char name[48];
    std::snprintf(name, sizeof name, "Table/Output/level_%04d", static_cast<int>(level));
    return name;
}

const TableMap& LevelData::GetMap()
{
    if (m_tableMap)
        return *m_tableMap;
    const std::string name = GetMapResourceName(level);
    const auto text = Engine::Resources::LoadText(name);
    std::string error;
    std::optional<TableMap> map;
    if (!text)
        error = "missing";
    else
        map = ParseTableMap(*text, error);
    if (!map) {
        Engine::Log::Error(name + ": " + error + "; using the fallback board");
        map = TableMap::Fallback();
    }
    // A fallback is kept as well, so this object neither retries a bad map nor logs it again.
    m_tableMap = std::move(map);
    return *m_tableMap;
}
