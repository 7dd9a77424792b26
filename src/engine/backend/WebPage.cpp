#include "engine/backend/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/backend/TextEngine.h"
#include "engine/core/Log.h"

namespace Engine::WebPage {
namespace {

// The insets of the page's probe element (padding: env(safe-area-inset-*)) as fractions of the
// canvas's size on the page: top, right, bottom, left.
EM_JS(double, ReadInset, (int side), {
    var probe = document.getElementById('safe-area-probe');
    var canvas = Module.canvas;
    if (!probe || !canvas)
        return 0;
    var style = getComputedStyle(probe);
    var names = ['paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft'];
    var inset = parseFloat(style[names[side]]) || 0;
    var box = canvas.getBoundingClientRect();
    var extent = (side % 2 == 0) ? box.height : box.width;
    return extent > 0 ? Math.min(inset / extent, 0.5) : 0;
});

// The page's helpers (web/shell.html, Module.ballpourPage).
EM_JS(void, AskForPackage, (const char* name), {
    if (Module.ballpourPage)
        Module.ballpourPage.loadPackage(UTF8ToString(name));
});
EM_JS(int, OfferBytes, (const char* name, const unsigned char* bytes, int size), {
    if (!Module.ballpourPage)
        return 0;
    return Module.ballpourPage.offerFile(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size)) ? 1 : 0;
});
EM_JS(int, AskForFile, (const char* path), {
    if (!Module.ballpourPage)
        return 0;
    return Module.ballpourPage.pickFile(UTF8ToString(path)) ? 1 : 0;
});
EM_JS(int, FullscreenState, (int which), {
    if (!Module.ballpourPage)
        return 0;
    return (which == 0 ? Module.ballpourPage.canFullscreen() : Module.ballpourPage.isFullscreen()) ? 1 : 0;
});
EM_JS(void, SwitchFullscreen, (int on), {
    if (Module.ballpourPage)
        Module.ballpourPage.setFullscreen(!!on);
});

constexpr const char* kPickedFile = "/tmp/picked-file";
std::function<void(std::vector<std::uint8_t>, double)> g_picked;

} // namespace

void RequestPackage(const std::string& name)
{
    static std::set<std::string> asked;
    if (!asked.insert(name).second)
        return;
    Log::Info("Web page: fetching package " + name);
    AskForPackage(name.c_str());
}

bool OfferFile(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    return OfferBytes(name.c_str(), bytes.data(), static_cast<int>(bytes.size())) != 0;
}

bool PickFile(std::function<void(std::vector<std::uint8_t>, double)> picked)
{
    g_picked = std::move(picked);
    return AskForFile(kPickedFile) != 0;
}

bool CanFullscreen() { return FullscreenState(0) != 0; }
bool IsFullscreen() { return FullscreenState(1) != 0; }
void SetFullscreen(bool on) { SwitchFullscreen(on ? 1 : 0); }

Rect GetSafeArea(int width, int height)
{
    // The insets change with the canvas's size (a turned phone): read them again only then, not
    // every frame (reading a computed style makes the browser lay out the page).
    static int lastWidth = -1, lastHeight = -1;
    static Rect last;
    if (width == lastWidth && height == lastHeight)
        return last;
    lastWidth = width;
    lastHeight = height;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float top = static_cast<float>(ReadInset(0)) * h, right = static_cast<float>(ReadInset(1)) * w;
    const float bottom = static_cast<float>(ReadInset(2)) * h, left = static_cast<float>(ReadInset(3)) * w;
    last = Rect{left, bottom, std::max(0.0f, w - left - right), std::max(0.0f, h - top - bottom)};
    return last;
}

} // namespace Engine::WebPage

// The page has put a package's files in place: the fonts that waited for them are loaded again.
extern "C" EMSCRIPTEN_KEEPALIVE void ballpour_web_package_loaded()
{
    Engine::Log::Info("Web page: a package arrived; fonts loaded again");
    Engine::TextEngine::Instance().ReloadFonts();
}

// The page has written the file the player picked to the picked-file path.
extern "C" EMSCRIPTEN_KEEPALIVE void ballpour_web_file_picked(double modifiedMs)
{
    using namespace Engine::WebPage;
    std::ifstream in(kPickedFile, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::remove(kPickedFile);
    if (auto picked = std::move(g_picked)) {
        g_picked = {};
        picked(std::move(bytes), modifiedMs);
    }
}

#else

namespace Engine::WebPage {

Rect GetSafeArea(int width, int height) { return Rect{0, 0, static_cast<float>(width), static_cast<float>(height)}; }
void RequestPackage(const std::string&) {}
bool OfferFile(const std::string&, const std::vector<std::uint8_t>&) { return false; }
bool PickFile(std::function<void(std::vector<std::uint8_t>, double)>) { return false; }
bool CanFullscreen() { return false; }
bool IsFullscreen() { return false; }
void SetFullscreen(bool) {}

} // namespace Engine::WebPage

#endif // __EMSCRIPTEN__
