#pragma once
// The player's progress backed up to the game service's saved-game slot and restored from it
// (the pause popup's two buttons), and the same payload written to or read from a file (the
// command line). Both ask for a sign-in first when needed. A restore reads and checks the whole
// payload before anything is replaced, asks for confirmation with the backup's date, and a damaged
// or foreign payload replaces nothing and says so.
#include <filesystem>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ProgressBackup {

void Backup();
void Restore();

// The check and replacement step of a restore, after confirmation: true when the progress was
// replaced (and written to the preference store). A payload with a value the game never writes
// (Save::CheckCloudPayload) replaces nothing. A replacement ends the game in progress and runs the
// start-up checks again (the handler below) before the one save.
bool ApplyPayload(const std::vector<uint8_t>& payload);
// What runs after the progress was replaced and before it is saved: the controllers' start-up
// checks, filled in by the start-up sequence.
inline std::function<void()> progressReplaced;

// True when the profile in memory holds progress: a cleared level or gems.
bool HasProgress();
// The payload of the records in memory to `file` (written atomically); nothing is written when
// the profile holds no progress.
bool ExportToFile(const std::filesystem::path& file, std::string& error);
// Replaces the records by the payload in `file` and writes the preference store; nothing is
// replaced when the file is missing, not a regular file, too large, damaged, not a progress
// payload or holds a value out of range, nor (unless `force`) when it holds no cleared level while
// the profile has some.
bool ImportFromFile(const std::filesystem::path& file, std::string& error, bool force = false);

} // namespace ProgressBackup
