/*
 * Decides whether a file's bytes may replace the profile and hands them back without replacing
 * anything itself. ReadImport checks from the outside in: the file, then the payload, then a
 * comparison with the records in memory. The first check that fails ends it with a reason in
 * error.
 */
#include "features/gameservice/ProgressImport.h"

#include "data/save/Save.h"
#include "engine/platform/RegularFile.h"

namespace ProgressBackup {

std::optional<std::vector<uint8_t>> ReadImport(const std::filesystem::path& file, bool force, std::string& error)
{
    using Status = Engine::RegularFile::Content::Status;
    Engine::RegularFile::Content content = Engine::RegularFile::Read(file, maxPayloadBytes);
    if (content.status != Status::OK) {
        error = file.string() + (content.status == Status::ABSENT ? " does not exist" : " is " + content.reason) +
                "; nothing replaced";
        return std::nullopt;
    }
    std::vector<uint8_t> payload(content.text.begin(), content.text.end());
    content.text.clear();
    const Save::CloudCheck check = Save::CheckCloudPayload(payload);
    if (!check.valid) {
        error = file.string() + " is not a progress backup of this game (" + check.reason + "); nothing replaced";
        return std::nullopt;
    }
    const int cleared = Save::CountClearedLevels();
    // With 12 cleared levels in memory and 0 in the file this refuses; with 0 on both sides, or
    // with force, the payload passes.
    if (check.clearedLevels <= 0 && cleared > 0 && !force) {
        error = file.string() + " holds no cleared level while this profile has " + std::to_string(cleared) +
                "; nothing replaced (--force replaces it all the same)";
        return std::nullopt;
    }
    return payload;
}

} // namespace ProgressBackup
