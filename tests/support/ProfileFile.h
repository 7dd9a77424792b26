#pragma once
// Preference files written by hand for journeys of the real program: the level records, a game in
// progress one pour from its end, and reading a stored entry back.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ProfileFile {

// Levels 1 .. `open` - 1 cleared with an IQ of 120, level `open` open.
inline nlohmann::json LevelsClearedBefore(int open)
{
    nlohmann::json levels = nlohmann::json::array();
    for (int level = 1; level <= open; ++level)
        levels.push_back({{"level", level}, {"i", level < open ? 120 : 0}, {"m", 0}, {"t", 0}, {"state", level < open ? 2 : 1}});
    return levels;
}

// `level` in progress one pour from its end: 0 -> 1 fills bottle 1, bottle 2 is full already, and
// the extra bottle (in use, so that the saved board survives the start) is empty.
inline nlohmann::json OnePourFromTheEnd(int level)
{
    using nlohmann::json;
    auto ball = [](int color, int index) { return json{{"color", color}, {"isHide", false}, {"index", index}}; };
    auto bottle = [](json balls) {
        while (balls.size() < 4)
            balls.push_back(nullptr);
        return json{{"m_isComplete", false}, {"m_arrayBall", balls}};
    };
    json ingame = {{"m_level", level}, {"m_isPlaying", true}, {"m_isReset", false}, {"m_isAddBottle", true}, {"m_playTime", 20.0}};
    ingame["m_listBottleData"] = {bottle({ball(0, 0)}), bottle({ball(0, 0), ball(0, 1), ball(0, 2)}),
                                  bottle({ball(3, 0), ball(3, 1), ball(3, 2), ball(3, 3)}), bottle(json::array())};
    ingame["m_listMoveData"] = json::array();
    return ingame;
}

// Today's five missions, in table order, the first (the level clears) with `levelClears` done and
// none claimed.
inline nlohmann::json TodaysMissions(int levelClears)
{
    nlohmann::json missions = nlohmann::json::array();
    for (int i = 0; i < 5; ++i)
        missions.push_back({{"index", i}, {"complete", i == 0 ? levelClears : 0}, {"state", 0}});
    return missions;
}

// Writes `entries` (each a record, stored as its JSON text) as prefs.json in `folder`.
inline void Write(const std::filesystem::path& folder, const nlohmann::json& entries)
{
    nlohmann::json store = nlohmann::json::object();
    for (const auto& [key, value] : entries.items())
        store[key] = value.dump();
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "prefs.json") << store.dump();
}

// The stored record of `key` in prefs.json of `folder`, or null.
inline nlohmann::json ReadEntry(const std::filesystem::path& folder, const std::string& key)
{
    std::ifstream in(folder / "prefs.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const auto store = nlohmann::json::parse(text.str(), nullptr, false);
    if (!store.is_object() || !store.contains(key) || !store[key].is_string())
        return nullptr;
    return nlohmann::json::parse(store[key].get<std::string>(), nullptr, false);
}

} // namespace ProfileFile
