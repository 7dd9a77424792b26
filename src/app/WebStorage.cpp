#ifdef __EMSCRIPTEN__
#include "app/WebStorage.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <chrono>

namespace App::WebStorage {
namespace {

// The page's BallPourStorage.sync copies the memory folder to IndexedDB (one copy at a time; a
// request during a copy runs another copy after it).
EM_JS(void, RequestSync, (), {
    if (Module.ballpourStorage)
        Module.ballpourStorage.sync();
});

using Clock = std::chrono::steady_clock;
constexpr auto kServicesPeriod = std::chrono::seconds(3);

std::string g_prefsFile;
struct stat g_last {};
bool g_seen = false;
Clock::time_point g_lastSync;

bool ChangedSinceLastLook()
{
    struct stat now {};
    const bool exists = ::stat(g_prefsFile.c_str(), &now) == 0;
    // A save renames a new file over the old one: a new inode even within the same millisecond.
    const bool changed = exists != g_seen || (exists && (now.st_ino != g_last.st_ino || now.st_mtime != g_last.st_mtime ||
                                                         now.st_size != g_last.st_size));
    g_seen = exists;
    g_last = now;
    return changed;
}

} // namespace

void Watch(const std::string& prefDir)
{
    g_prefsFile = prefDir + "/prefs.json";
    ChangedSinceLastLook();
    g_lastSync = Clock::now();
}

void AfterFrame()
{
    if (g_prefsFile.empty())
        return;
    if (ChangedSinceLastLook() || Clock::now() - g_lastSync >= kServicesPeriod)
        SyncNow();
}

void SyncNow()
{
    g_lastSync = Clock::now();
    RequestSync();
}

} // namespace App::WebStorage
#endif // __EMSCRIPTEN__
