#ifdef __EMSCRIPTEN__
#include "engine/backend/WebPage.h"

#include <emscripten.h>

#include <algorithm>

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

} // namespace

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
#endif // __EMSCRIPTEN__
