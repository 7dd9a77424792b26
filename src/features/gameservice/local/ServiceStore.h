#pragma once
// What the local game service remembers, kept in store.json in its own folder inside the
// preference folder and replaced atomically on every change: the player's account, the unlocked
// achievements with their time, achievements reported while signed out (unlocked at the next
// sign-in), the leaderboards' scores and the saved-game slots. A slot may hold several versions
// when commits crossed each other; opening it keeps the one with the longest play time.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "util/DateTime.h"

namespace LocalGameService {

struct Player {
    std::string id;
    std::string name;
};

struct UnlockedAchievement {
    std::string id;
    Util::DateTime time;
};

struct Score {
    std::string playerId;
    std::string name;
    int64_t score = 0;

    bool operator==(const Score&) const = default;
};

struct SavedGameVersion {
    Util::DateTime modified;
    std::string description;
    double playTimeSeconds = 0.0;
    std::vector<uint8_t> data;
};

struct StoreData {
    std::optional<Player> player;
    std::vector<UnlockedAchievement> achievements;
    std::vector<std::string> pendingAchievements;
    std::map<std::string, std::vector<Score>> leaderboards;
    std::map<std::string, std::vector<SavedGameVersion>> savedGames;
};

namespace Store {

inline constexpr const char* fileName = "store.json";

// The store in `folder`. Missing: an empty account. Damaged: logged, the file is set aside as
// store.json.damaged, and an empty account is used.
StoreData Load(const std::filesystem::path& folder);
// False (and logged) when it could not be written; the previous file then stays.
bool Write(const std::filesystem::path& folder, const StoreData& data);

std::string ToText(const StoreData& data);
// None when the text is not a store.
std::optional<StoreData> FromText(const std::string& text);

} // namespace Store
} // namespace LocalGameService
