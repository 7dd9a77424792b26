/*
 * Holds a single INative implementation, built by Native() on the first call that needs it, and
 * passes the NativeManager calls on to it. The codes are put in upper case on the way out, because
 * TranslateManager compares them exactly.
 */
#include "device/NativeManager.h"

#include <cctype>

#include "engine/platform/Device.h"
#include "device/DeviceNative.h"
#include "device/EditorNative.h"

namespace {

bool g_isDevelopment = false;
std::unique_ptr<INative> g_native;

INative& Native()
{
    if (!g_native) {
        if (g_isDevelopment)
            g_native = std::make_unique<EditorNative>();
        else
            g_native = std::make_unique<DeviceNative>();
    }
    return *g_native;
}

std::string Upper(std::string text)
{
    // toupper is undefined for negative values, which a plain char may hold, hence the cast to
    // unsigned char.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

std::string DeviceNative::GetLanguageCode() const { return Engine::Locale::Language(); }
std::string DeviceNative::GetCountryCode() const { return Engine::Locale::Country(); }
std::string DeviceNative::GetScriptCode() const { return Engine::Locale::Script(); }

namespace NativeManager {

void SetDevelopment(bool isDevelopment)
{
    g_isDevelopment = isDevelopment;
    // The next call through Native() builds the kind now chosen; without the reset, one already
    // built would stay in use.
    g_native.reset();
}

bool IsDevelopment() { return g_isDevelopment; }
void Init() { Native().Init(); }
bool GetIsEnableNetwork() { return Native().GetIsEnableNetwork(); }
int AddEventChangeNetwork(INative::NetworkListener listener) { return Native().AddEventChangeNetwork(std::move(listener)); }
void RemoveEventChangeNetwork(int handle) { Native().RemoveEventChangeNetwork(handle); }
std::string GetLanguageCode() { return Upper(Native().GetLanguageCode()); }
std::string GetCountryCode() { return Upper(Native().GetCountryCode()); }
std::string GetScriptCode() { return Upper(Native().GetScriptCode()); }

} // namespace NativeManager
