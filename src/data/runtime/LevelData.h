#pragma once
// One level of the catalogue: its number, the player's record of it and its map, read on first use.
#include "data/save/SaveLevel.h"
#include "data/runtime/TableMap.h"

#include <cstdint>
#include <optional>
#include <string>

struct LevelData {
    int32_t level = 0;
    SaveLevel* saveData = nullptr; // owned by Save::Level::saveLevels

    LevelData(int32_t level_, SaveLevel& saveData_) : level(level_), saveData(&saveData_) {}

    // The map, read from "Table/Output/level_NNNN" on the first call only. A missing or broken
    // map is logged with its resource name and replaced by TableMap::Fallback().
    const TableMap& GetMap();

    // "Table/Output/level_0007" for level 7 (at least four digits).
    static std::string GetMapResourceName(int32_t level);

private:
    std::optional<TableMap> m_tableMap;
};
