/*
 * Converts the service's StoreData to JSON text and back, and keeps that text in one file. Load
 * reads the file with a size limit and hands it to FromText, which keeps the records that read and
 * lists the others; damage of either kind sends the file to SetAside before anything replaces it,
 * and the surviving records go back through Write. Write is ToText followed by an atomic
 * replacement. Nothing is remembered between calls, so the caller holds the data and sees that
 * calls on one folder do not overlap.
 */
#include "features/gameservice/local/ServiceStore.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PreferenceStoreJson.h"
#include "engine/platform/RegularFile.h"
#include "util/Base64.h"

namespace LocalGameService::Store {
namespace {

using Json = nlohmann::ordered_json;

std::string DateText(const Util::DateTime& date) { return Util::Date::Format(date); }

// Throws for a value that is not a string as well as for text that is no date, so it belongs
// inside ReadRecord, which turns the exception into a dropped record.
Util::DateTime DateFrom(const Json& value)
{
    const auto date = Util::Date::Parse(value.get<std::string>());
    if (!date)
        throw std::runtime_error("not a date");
    return *date;
}

} // namespace

std::string ToText(const StoreData& data)
{
    // ordered_json keeps insertion order, so the file lists its members in the order they are
    // assigned here.
    Json doc;
    // Signed out is written as null. FromText takes null and a missing member alike as no player,
    // and counts neither as damage.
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
        // The slot's bytes go through Base64 because a JSON string holds Unicode text, not
        // arbitrary bytes. The versions keep their order in the list.
        for (const auto& v : versions)
            list.push_back({{"modified", DateText(v.modified)}, {"description", v.description},
                            {"playTimeSeconds", v.playTimeSeconds}, {"data", Util::Base64::Encode(v.data)}});
        doc["savedGames"][slot] = list;
    }
    return doc.dump(1);
}

namespace {

// One record of the store, or none (with the reason) when it is not one the service writes.
template <class F>
auto ReadRecord(const char* what, F&& read, std::vector<std::string>& dropped) -> std::optional<decltype(read())>
{
    // The JSON library's exceptions derive from std::exception, so a missing key, a wrong type and
    // the runtime_errors thrown by the readers all end here as one line in `dropped`.
    try {
        return read();
    } catch (const std::exception& e) {
        dropped.push_back(std::string(what) + ": " + e.what());
        return std::nullopt;
    }
}

// Finds a container member of the document. A missing one is taken as empty without a note; one of
// the wrong type is noted as damage and also taken as empty. The result refers into `doc` or to
// `fallback`, so both must outlive its use.
const Json& Member(const Json& doc, const char* name, const Json& fallback, Json::value_t kind,
                   std::vector<std::string>& dropped)
{
    const auto it = doc.find(name);
    if (it == doc.end())
        return fallback;
    if (it->type() != kind) {
        dropped.push_back(std::string(name) + ": not " + (kind == Json::value_t::array ? "an array" : "an object"));
        return fallback;
    }
    return *it;
}

} // namespace

std::optional<StoreData> FromText(const std::string& text, std::vector<std::string>* droppedRecords)
{
    std::string reason;
    const auto parsed = Engine::PreferenceJson::Parse<Json>(text, reason);
    if (!parsed || !parsed->is_object()) {
        // Without a document the list holds exactly one line, the reason, which Load reads back
        // with front().
        if (droppedRecords)
            *droppedRecords = {parsed ? std::string("not a JSON object") : reason};
        return std::nullopt;
    }
    const Json& doc = *parsed;
    std::vector<std::string> dropped;
    StoreData data;
    // Each record on its own: one that does not read is dropped (and named), the others are kept.
    if (const auto it = doc.find("player"); it != doc.end() && !it->is_null())
        data.player = ReadRecord("player", [&] {
            // Both members are required: at() throws when one is missing, and the player is then
            // dropped as a whole.
            return Player{it->at("id").get<std::string>(), it->at("name").get<std::string>()};
        }, dropped);
    // Named locals, not temporaries in the calls: Member may return a reference to them, and the
    // loops below walk that reference.
    const Json emptyArray = Json::array(), emptyObject = Json::object();
    for (const auto& a : Member(doc, "achievements", emptyArray, Json::value_t::array, dropped))
        if (auto record = ReadRecord("an achievement", [&] {
                return UnlockedAchievement{a.at("id").get<std::string>(), DateFrom(a.at("time"))};
            }, dropped))
            data.achievements.push_back(std::move(*record));
    for (const auto& id : Member(doc, "pendingAchievements", emptyArray, Json::value_t::array, dropped))
        if (auto record = ReadRecord("a pending achievement", [&] { return id.get<std::string>(); }, dropped))
            data.pendingAchievements.push_back(std::move(*record));
    for (const auto& [board, scores] : Member(doc, "leaderboards", emptyObject, Json::value_t::object, dropped).items()) {
        if (!scores.is_array()) {
            dropped.push_back("the leaderboard " + board + ": not an array");
            continue;
        }
        // The map entry is made by the first score that reads, so a board stored as an empty list,
        // or with no readable score, is absent from the result. The saved-game slots below behave
        // the same way.
        for (const auto& s : scores)
            if (auto record = ReadRecord("a score", [&] {
                    return Score{s.at("playerId").get<std::string>(), s.at("name").get<std::string>(),
                                 s.at("score").get<int64_t>()};
                }, dropped))
                data.leaderboards[board].push_back(std::move(*record));
    }
    for (const auto& [slot, versions] : Member(doc, "savedGames", emptyObject, Json::value_t::object, dropped).items()) {
        if (!versions.is_array()) {
            dropped.push_back("the saved game " + slot + ": not an array");
            continue;
        }
        for (const auto& v : versions)
            if (auto record = ReadRecord("a saved-game version", [&] {
                    auto bytes = Util::Base64::Decode(v.at("data").get<std::string>());
                    if (!bytes)
                        throw std::runtime_error("its data is not base64");
                    const double playTime = v.at("playTimeSeconds").get<double>();
                    // Written as a negated comparison so that NaN fails as well: 0.0 is kept, -0.5
                    // is dropped.
                    if (!(playTime >= 0.0))
                        throw std::runtime_error("a negative play time");
                    return SavedGameVersion{DateFrom(v.at("modified")), v.at("description").get<std::string>(), playTime,
                                            std::move(*bytes)};
                }, dropped))
                data.savedGames[slot].push_back(std::move(*record));
    }
    // An empty list tells the caller that every record was read; Load relies on this to leave an
    // undamaged file alone.
    if (droppedRecords)
        *droppedRecords = std::move(dropped);
    return data;
}

namespace {

// Keeps `file` (or a copy of it) beside it under a name no earlier damaged copy has, so that no
// damaged store ever replaces another; only the newest few are kept.
std::filesystem::path SetAside(const std::filesystem::path& file, bool copy)
{
    std::error_code ec;
    const std::filesystem::path folder = file.parent_path();
    const std::string base = file.filename().string() + ".damaged";
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().filename().string().rfind(base, 0) == 0)
            kept.push_back(entry.path());
    // The oldest go first when there are too many.
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
        // On an error last_write_time gives the smallest time there is, so a copy whose time
        // cannot be read sorts first and is removed first.
        std::error_code e;
        return std::filesystem::last_write_time(a, e) < std::filesystem::last_write_time(b, e);
    });
    // Makes room for the copy about to be added. With 8 kept, i = 0 gives 8 >= 8 and removes one,
    // then 7 >= 8 stops, so 7 stay and the new one makes 8; with 10 kept, three go.
    for (std::size_t i = 0; kept.size() - i >= keptDamagedCopies && i < kept.size(); ++i)
        std::filesystem::remove_all(kept[i], ec);
    std::filesystem::path aside = folder / base;
    // Tries store.json.damaged, then .2, .3 and so on. symlink_status does not follow links, so a
    // dangling link still counts as a taken name. A number freed by the removal above is used
    // again, so age is told by the write time and not by the number.
    for (int n = 2; std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found; ++n)
        aside = folder / (base + "." + std::to_string(n));
    // A copy leaves the store in place until Load writes the surviving records over it; a rename
    // takes it away, so the next start finds no store and begins empty without reporting the
    // damage again.
    if (copy)
        std::filesystem::copy_file(file, aside, ec);
    else
        std::filesystem::rename(file, aside, ec);
    return aside;
}

} // namespace

StoreData Load(const std::filesystem::path& folder)
{
    const auto file = folder / fileName;
    Engine::RegularFile::Content content = Engine::RegularFile::Read(file, maxStoreBytes);
    // No file is the normal first start: nothing is logged or set aside.
    if (content.status == Engine::RegularFile::Content::Status::ABSENT)
        return {};
    std::vector<std::string> dropped;
    std::optional<StoreData> data;
    if (content.status == Engine::RegularFile::Content::Status::OK) {
        // `dropped` has two meanings here: with data it lists the records left out, without data
        // it holds the one reason for refusing the text.
        data = FromText(content.text, &dropped);
        if (!data)
            content.reason = "not a store of the game service: " + (dropped.empty() ? std::string("?") : dropped.front());
    }
    // The text may be up to maxStoreBytes long and is not needed any more; `reason` is, for the
    // log line at the end.
    content.text.clear();
    if (data && dropped.empty())
        return std::move(*data);
    // A damaged store is kept aside whole; the records that read stay in use.
    const auto aside = SetAside(file, data.has_value());
    if (data) {
        for (const std::string& record : dropped)
            Engine::Log::Error("Game service: a record of the store " + file.string() + " is damaged and dropped (" + record + ")");
        Engine::Log::Error("Game service: the store " + file.string() + " is damaged (" + std::to_string(dropped.size()) +
                           " records dropped, the file kept as " + aside.filename().string() + "); the other records are kept");
        // Written back at once, so that the next start does not find (and keep) the same damage.
        Write(folder, *data);
        return std::move(*data);
    }
    Engine::Log::Error("Game service: the store " + file.string() + " is damaged (" + content.reason + "; kept as " +
                       aside.filename().string() + "); starting with an empty account");
    return {};
}

bool Write(const std::filesystem::path& folder, const StoreData& data)
{
    // The outcome of making the folder is not looked at; success is judged by the file write
    // alone.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string error;
    if (!Engine::AtomicFile::Write(folder / fileName, ToText(data), error)) {
        Engine::Log::Error("Game service: the store was not saved: " + error);
        return false;
    }
    return true;
}

} // namespace LocalGameService::Store
