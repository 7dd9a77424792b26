#pragma once
// A level map: the resource "Table/Output/level_NNNN", a JSON object {"l":…,"m":…,"h":…,"b":[[…]…]}.
// l and m are the generator's own data (level number and the length of its solution); h is the
// number of slots, counted from the bottom, whose balls start hidden; b lists the bottles, slot 0
// first, -1 for an empty slot.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr int32_t kMaxColorId = 12; // the views have pictures and trails for colour ids 0 to 12

struct TableMap {
    int32_t l = 0;
    int32_t m = 0;
    int32_t h = 0;
    std::vector<std::vector<int32_t>> b;

    // The board used when a level's map is missing or broken: small and solvable, never empty.
    static TableMap Fallback();
};

// Why the map cannot be played, or empty when it can: every bottle has 4 entries filled from the
// bottom without gaps, colour ids 0 to 12, h from 0 to 4, and at least one ball that is not
// already in a complete bottle (a board without work would count as a free clear).
std::string CheckTableMap(const TableMap& map);

// Parses and checks a map text. On failure returns none and sets error to the reason; missing
// members read as 0 (l, m, h) or as no bottles (b), members of another type are errors.
std::optional<TableMap> ParseTableMap(std::string_view text, std::string& error);

// The map as compact JSON text, members in the order l, m, h, b.
std::string WriteTableMap(const TableMap& map);
