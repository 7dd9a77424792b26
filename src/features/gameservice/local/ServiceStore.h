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
// Far more than the service ever writes; a larger file is refused unread.
inline constexpr std::uintmax_t maxStoreBytes = 16u << 20;
// Damaged stores kept beside the store (store.json.damaged, store.json.damaged.2, ...), the newest.
inline constexpr std::size_t keptDamagedCopies = 8;

// The store in `folder`. Missing: an empty account. A record that does not read (a date that is
// not one, a score given as text, a saved game whose data is not base64) is dropped and logged and
// the others are kept; a file that is no store at all (not JSON, not a regular file, too large)
// gives an empty account. Either way the damaged file is kept beside the store under a name of
// its own, so a second damaged store never replaces the first one kept.
StoreData Load(const std::filesystem::path& folder);
// False (and logged) when it could not be written; the previous file then stays.
bool Write(const std::filesystem::path& folder, const StoreData& data);

std::string ToText(const StoreData& data);
// None when the text is not a store (with `droppedRecords`, the reason is its one line). Records
// that do not read are left out and, with `droppedRecords`, described there.
std::optional<StoreData> FromText(const std::string& text, std::vector<std::string>* droppedRecords = nullptr);

} // namespace Store
} // namespace LocalGameService
