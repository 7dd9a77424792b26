// Feeds arbitrary bytes as a progress file to the import's checks over a profile with cleared
// levels: they must never crash or hang; a file they let through must apply, and every value it
// applied must pass the same checks when exported and checked again.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "FuzzProfile.h"
#include "data/save/Save.h"
#include "data/save/SaveCheck.h"
#include "features/gameservice/ProgressImport.h"

namespace {

namespace fs = std::filesystem;

const fs::path& File()
{
    static const fs::path file = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                                 ("ballpour-fuzz-import-" + std::to_string(getpid()) + ".bin");
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzProfile::Reset();
    std::ofstream(File(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::string error;
    const auto payload = ProgressBackup::ReadImport(File(), false, error);
    if (!payload) {
        if (error.empty())
            __builtin_trap();
        return 0;
    }
    Save::LoadCloud(*payload);
    if (Save::CountClearedLevels() == 0 || !Save::Check::CheckValue(Save::Level::saveLevels).empty() ||
        !Save::Check::CheckValue(Save::UserData::userSave).empty() || !Save::IsCloudPayload(Save::GetCloudSaveData()))
        __builtin_trap();
    return 0;
}
