/*
 * Turns the service's data into JSON text and back, and keeps it as one file in the given folder.
 * ToText and FromText mirror each other, so a member added to one has to be added to the other.
 * Load and Write wrap them with the file handling: Load falls back to empty data when there is no
 * usable file, and Write replaces the stored contents as a whole.
 */
#include "features/gameservice/local/ServiceStore.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "util/Base64.h"

namespace LocalGameService::Store {
namespace {

using Json = nlohmann::ordered_json;

std::string DateText(const Util::DateTime& date) { return Util::Date::Format(date); }

// Throws on a text that is no date, so that FromText's catch rejects the whole document.
Util::DateTime DateFrom(const Json& value)
{
    const auto date = Util::Date::Parse(value.get<std::string>());
    if (!date)
        throw std::runtime_error("not a date");
    return *date;
}

} // namespace

// A missing player is written as null, which FromText reads as no player. Saved bytes go through
// Base64, since JSON strings cannot carry arbitrary binary data.
std::string ToText(const StoreData& data)
{
    Json doc;
    doc["player"] = data.player ? Json{{"id", data.player->id}, {"name", data.player->name}} : Json(nullptr);
    doc["achievements"] = Json::array();
    for (const auto& a : data.achievements)
        doc["achievements"].push_back({{"id", a.id}, {"time", DateText(a.time)}});
    doc["pendingAchievements"] = data.pendingAchievements;
    doc["leaderboards"] = Json::object();
    for (const auto& [board, scores] : data.leaderboards) {
        Json list = Json::array();
        for (const auto& s : scores)
            list.push_back({{"playerId", s.playerId}, {"name", s.name}, {"score", s.score}});
        doc["leaderboards"][board] = list;
    }
    doc["savedGames"] = Json::object();
    for (const auto& [slot, versions] : data.savedGames) {
        Json list = Json::array();
        for (const auto& v : versions)
            list.push_back({{"modified", DateText(v.modified)}, {"description", v.description},
                            {"playTimeSeconds", v.playTimeSeconds}, {"data", Util::Base64::Encode(v.data)}});
        doc["savedGames"][slot] = list;
    }
    return doc.dump(1);
}

// All or nothing: a single bad entry gives nullopt, never partly filled data.
std::optional<StoreData> FromText(const std::string& text)
{
    // The false turns off parse exceptions; broken text comes back as a discarded value instead.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return std::nullopt;
    // at() throws on a missing key and get() on a wrong type, and both end in the catch below.
    // Top-level members are more lenient: an absent one counts as empty.
    try {
        StoreData data;
        if (doc.contains("player") && !doc["player"].is_null())
            data.player = Player{doc["player"].at("id").get<std::string>(), doc["player"].at("name").get<std::string>()};
        // Each member as a value of its own: a range over a temporary's items would outlive it.
        const Json achievements = doc.value("achievements", Json::array());
        const Json pending = doc.value("pendingAchievements", Json::array());
        const Json leaderboards = doc.value("leaderboards", Json::object());
        const Json savedGames = doc.value("savedGames", Json::object());
        for (const auto& a : achievements)
            data.achievements.push_back({a.at("id").get<std::string>(), DateFrom(a.at("time"))});
        for (const auto& id : pending)
            data.pendingAchievements.push_back(id.get<std::string>());
        for (const auto& [board, scores] : leaderboards.items())
            for (const auto& s : scores)
                data.leaderboards[board].push_back(
                    {s.at("playerId").get<std::string>(), s.at("name").get<std::string>(), s.at("score").get<int64_t>()});
        for (const auto& [slot, versions] : savedGames.items())
            for (const auto& v : versions) {
                // Decode reports bad input through an empty optional rather than an exception, so
                // it needs its own exit.
                auto bytes = Util::Base64::Decode(v.at("data").get<std::string>());
                if (!bytes)
                    return std::nullopt;
                data.savedGames[slot].push_back({DateFrom(v.at("modified")), v.at("description").get<std::string>(),
                                                 v.at("playTimeSeconds").get<double>(), std::move(*bytes)});
            }
        return data;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A file that does not exist is the normal first start and gives empty data without a log line.
StoreData Load(const std::filesystem::path& folder)
{
    const auto file = folder / fileName;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return {};
    const auto text = Engine::AtomicFile::Read(file);
    // A file that cannot be read and a text that FromText refuses are treated alike: both fall
    // through to the renaming below.
    if (text)
        if (auto data = FromText(*text))
            return std::move(*data);
    auto aside = file;
    // Appends to the file name itself, where /= would add a path component. Moving the file out of
    // the way keeps the next Write from replacing it.
    aside += ".damaged";
    std::filesystem::rename(file, aside, ec);
    Engine::Log::Error("Game service: the store " + file.string() + " is damaged (kept as " + aside.filename().string() +
                       "); starting with an empty account");
    return {};
}

bool Write(const std::filesystem::path& folder, const StoreData& data)
{
    std::error_code ec;
    // The result is not checked here: without the folder the write below fails, and that is what
    // gets logged and returned.
    std::filesystem::create_directories(folder, ec);
    std::string error;
    if (!Engine::AtomicFile::Write(folder / fileName, ToText(data), error)) {
        Engine::Log::Error("Game service: the store was not saved: " + error);
        return false;
    }
    return true;
}

} // namespace LocalGameService::Store
