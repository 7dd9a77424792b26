// Feeds arbitrary bytes as prefs.json, beside a good backup, to the preference store's reader and
// the loading of every saved entry behind it. Neither may crash or hang, and whatever was loaded
// must save to a file that loads again without a damaged entry.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "data/save/Save.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder()
{
    // tmpfs when there is one: the store flushes every file it writes.
    static const fs::path folder = [] {
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        return base / ("ballpour-fuzz-prefs-" + std::to_string(getpid()));
    }();
    return folder;
}

void WriteFile(const fs::path& path, const uint8_t* data, size_t size)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
}

const std::string goodBackup =
    R"({"level":"[{\"level\":1,\"i\":120,\"m\":9,\"t\":30,\"state\":2},{\"level\":2,\"i\":0,\"m\":0,\"t\":0,\"state\":1}]",)"
    R"("userData":"{\"lastLoginDate\":\"2026-03-10T00:00:00+09:00\",\"gem\":40,\"prevGem\":0,\"clearLevel\":1}",)"
    R"("item":"[{\"index\":0,\"count\":3,\"prevAddCount\":0}]","TermKR":1})";

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every damaged input is logged: the console would take most of the run.
    Engine::Log::SetConsoleLevel(static_cast<Engine::LogLevel>(static_cast<int>(Engine::LogLevel::Error) + 1));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& store = Engine::PreferenceStore::Instance();
    fs::create_directories(Folder());
    WriteFile(Folder() / "prefs.json", data, size);
    WriteFile(Folder() / "prefs.json.bak", reinterpret_cast<const uint8_t*>(goodBackup.data()), goodBackup.size());
    if (store.Open(Folder()) != Engine::PreferenceStore::OpenResult::OK)
        __builtin_trap();
    Save::LoadData();
    Save::SaveData();
    store.Close();

    Engine::Log::Capture log;
    if (store.Open(Folder()) != Engine::PreferenceStore::OpenResult::OK)
        __builtin_trap();
    Save::LoadData();
    store.Close();
    if (log.Count(Engine::LogLevel::Error) != 0)
        __builtin_trap(); // the file the game wrote did not load cleanly
    return 0;
}
