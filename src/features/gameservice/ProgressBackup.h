#pragma once
// The player's progress backed up to the game service's saved-game slot and restored from it
// (the pause popup's two buttons), and the same payload written to or read from a file (the
// command line). Both ask for a sign-in first when needed. A restore reads and checks the whole
// payload before anything is replaced, asks for confirmation with the backup's date, and a damaged
// or foreign payload replaces nothing and says so.
#include <filesystem>
#include <cstdint>
#include <string>
#include <vector>

namespace ProgressBackup {

void Backup();
void Restore();

// The check and replacement step of a restore, after confirmation: true when the progress was
// replaced (and written to the preference store).
bool ApplyPayload(const std::vector<uint8_t>& payload);

// The payload of the records in memory to `file` (written atomically).
bool ExportToFile(const std::filesystem::path& file, std::string& error);
// Replaces the records by the payload in `file` and writes the preference store; nothing is
// replaced when the file is missing, damaged or not a progress payload.
bool ImportFromFile(const std::filesystem::path& file, std::string& error);

} // namespace ProgressBackup
