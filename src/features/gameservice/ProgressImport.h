#pragma once
// The checks of a progress file before it replaces anything: it must be a regular file within the
// size limit, decode whole as this game's payload with every value in range, and, unless forced,
// hold a cleared level when the profile in memory has some.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ProgressBackup {

// A payload a file may hold: far more than a profile of every level comes to.
inline constexpr std::uintmax_t maxPayloadBytes = 8u << 20;

// The payload in `file` when it may replace the profile; none with the reason in `error`
// (ending in "nothing replaced") otherwise.
std::optional<std::vector<uint8_t>> ReadImport(const std::filesystem::path& file, bool force, std::string& error);

} // namespace ProgressBackup
