/*
 * Holds the device's screen, locale and platform hooks behind free functions, so game code can ask
 * without knowing the backend. Values and callbacks sit in function-local statics, which the Set
 * and SetHandler functions overwrite and the others read. Calls that act on the device are
 * forwarded to the installed callback; with none installed they do nothing, answer false, or in
 * the case of a web address write it to the log.
 */
#include "engine/platform/Device.h"

#include "engine/core/Log.h"

namespace Engine {
namespace {

// The default safe area covers the whole 720 by 1280 screen. The three locale strings start empty,
// which callers read as unknown.
struct DeviceState {
    int width = 720;
    int height = 1280;
    float dpi = 160.0f;
    Rect safeArea{0.0f, 0.0f, 720.0f, 1280.0f};
    std::string language;
    std::string country;
    std::string script;
    std::function<void(int)> haptics;
    std::function<void(const std::string&)> openUrl;
};

// Built on the first call, so it is ready even when another file's static initialiser asks for it.
DeviceState& State()
{
    static DeviceState state;
    return state;
}

} // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
float Screen::Dpi() { return State().dpi; }
Rect Screen::SafeArea() { return State().safeArea; }

// Replaces all four values at once; a resize has to pass a safe area that matches the new size.
void Screen::Set(int width, int height, float dpi, Rect safeArea)
{
    auto& s = State();
    s.width = width;
    s.height = height;
    s.dpi = dpi;
    s.safeArea = safeArea;
}

std::string Locale::Language() { return State().language; }
std::string Locale::Country() { return State().country; }
std::string Locale::Script() { return State().script; }

void Locale::Set(std::string language, std::string country, std::string script)
{
    State().language = std::move(language);
    State().country = std::move(country);
    State().script = std::move(script);
}

void Haptics::Vibrate(int milliseconds)
{
    // Calling an empty std::function throws, hence the test before the call.
    if (State().haptics)
        State().haptics(milliseconds);
}

void Haptics::SetHandler(std::function<void(int)> handler) { State().haptics = std::move(handler); }

void OpenURL::Open(const std::string& address)
{
    if (State().openUrl)
        State().openUrl(address);
    else
        Log::Info("Open URL: " + address);
}

void OpenURL::SetHandler(std::function<void(const std::string&)> handler) { State().openUrl = std::move(handler); }

namespace {
PlayerFiles::Handler& FilesHandler()
{
    static PlayerFiles::Handler handler;
    return handler;
}
Fullscreen::Handler& FullscreenHandler()
{
    static Fullscreen::Handler handler;
    return handler;
}
} // namespace

// Needs both callbacks: a handler with only one of them counts as unavailable, though that one
// function still works when called directly.
bool PlayerFiles::Available() { return FilesHandler().offer && FilesHandler().pick; }

bool PlayerFiles::Offer(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    return FilesHandler().offer && FilesHandler().offer(name, bytes);
}

// The callback is moved on only when a pick function exists; otherwise it is dropped without being
// called.
bool PlayerFiles::Pick(Picked picked) { return FilesHandler().pick && FilesHandler().pick(std::move(picked)); }

void PlayerFiles::SetHandler(Handler handler) { FilesHandler() = std::move(handler); }

// Installing a handler is not enough: its own answer decides, so availability can change while the
// game runs.
bool Fullscreen::Available() { return FullscreenHandler().available && FullscreenHandler().available(); }

bool Fullscreen::IsOn() { return FullscreenHandler().isOn && FullscreenHandler().isOn(); }

void Fullscreen::Set(bool on)
{
    if (FullscreenHandler().set)
        FullscreenHandler().set(on);
}

void Fullscreen::SetHandler(Handler handler) { FullscreenHandler() = std::move(handler); }

} // namespace Engine
