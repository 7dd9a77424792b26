/*
 * Turns level map text into a checked TableMap and back. ParseTableMap reads the members with
 * strict integer checks and then passes the whole board to CheckTableMap, so a map it returns has
 * met the playing rules. Failures travel as reason texts, where an empty text means success.
 */
#include "data/runtime/TableMap.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>

TableMap TableMap::Fallback()
{
    TableMap map;
    // Three pours solve it: the 1 on top of bottle 0 into the empty bottle, the 0 from bottle 1
    // onto bottle 0, then the 1 back onto bottle 1.
    map.b = {{0, 0, 0, 1}, {1, 1, 1, 0}, {-1, -1, -1, -1}};
    return map;
}

std::string CheckTableMap(const TableMap& map)
{
    if (map.h < 0 || map.h > 4)
        return "hidden count h " + std::to_string(map.h) + " is outside 0..4";
    if (map.b.empty())
        return "no bottles";
    std::map<int32_t, int> colors;
    bool hasWork = false;
    for (std::size_t i = 0; i < map.b.size(); ++i) {
        const auto& bottle = map.b[i];
        const std::string where = "bottle " + std::to_string(i);
        // Must come before the slots are read by fixed position below.
        if (bottle.size() != 4)
            return where + " has " + std::to_string(bottle.size()) + " slots instead of 4";
        bool sawEmpty = false;
        for (int32_t entry : bottle) {
            if (entry < 0) {
                sawEmpty = true;
                continue;
            }
            // Slots run from the bottom up, so {2, -1, 2, -1} is refused at its third entry.
            if (sawEmpty)
                return where + " has a ball above an empty slot";
            if (entry > kMaxColorId)
                return where + " has colour id " + std::to_string(entry) + " above " + std::to_string(kMaxColorId);
        }
        // {3, 3, 3, 3} is complete, while {3, 3, -1, -1} still counts as work. With gaps ruled out
        // above, an empty slot 0 means an empty bottle.
        const bool complete = bottle[0] >= 0 && bottle[1] == bottle[0] && bottle[2] == bottle[0] && bottle[3] == bottle[0];
        if (bottle[0] >= 0 && !complete)
            hasWork = true;
    }
    if (!hasWork)
        return "nothing to solve: every bottle is empty or complete";
    return {};
}

namespace {

// A JSON integer that fits 32 bits (a larger one would otherwise wrap into a plausible value).
bool IsInt32(const nlohmann::json& value)
{
    // The library holds non-negative parsed integers as unsigned, so they are compared as such
    // first; 4294967297 is refused here instead of wrapping to 1.
    if (value.is_number_unsigned())
        return value.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
    if (!value.is_number_integer())
        return false;
    const int64_t v = value.get<int64_t>();
    return v >= INT32_MIN && v <= INT32_MAX;
}

bool ReadInt(const nlohmann::json& object, const char* key, int32_t& out, std::string& error)
{
    const auto it = object.find(key);
    // An absent member is no error: out keeps the value the caller gave it, 0 for a new TableMap.
    if (it == object.end())
        return true;
    if (!IsInt32(*it)) {
        error = std::string("member ") + key + " is not a 32-bit integer";
        return false;
    }
    out = it->get<int32_t>();
    return true;
}

} // namespace

std::optional<TableMap> ParseTableMap(std::string_view text, std::string& error)
{
    // The false turns exceptions off, so bad text comes back as a discarded value.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    TableMap map;
    // Stops at the first bad member, so error names that one.
    if (!ReadInt(json, "l", map.l, error) || !ReadInt(json, "m", map.m, error) || !ReadInt(json, "h", map.h, error))
        return std::nullopt;
    if (const auto it = json.find("b"); it != json.end()) {
        if (!it->is_array()) {
            error = "member b is not an array";
            return std::nullopt;
        }
        for (const auto& bottle : *it) {
            if (!bottle.is_array()) {
                error = "member b holds an entry that is not an array";
                return std::nullopt;
            }
            auto& slots = map.b.emplace_back();
            for (const auto& entry : bottle) {
                if (!IsInt32(entry)) {
                    error = "member b holds a slot that is not a 32-bit integer";
                    return std::nullopt;
                }
                slots.push_back(entry.get<int32_t>());
            }
        }
    }
    // Overwrites error in either case, leaving it empty on success. A text without b fails here
    // with "no bottles".
    error = CheckTableMap(map);
    if (!error.empty())
        return std::nullopt;
    return map;
}

std::string WriteTableMap(const TableMap& map)
{
    // The ordered type keeps the insertion order; the plain json type would sort the members as b,
    // h, l, m.
    nlohmann::ordered_json json;
    json["l"] = map.l;
    json["m"] = map.m;
    json["h"] = map.h;
    json["b"] = map.b;
    return json.dump();
}
