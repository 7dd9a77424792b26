#pragma once
// What the web page tells the backend (web build only): the safe area of the screen, from the
// page's CSS insets (env(safe-area-inset-*)) scaled to the canvas's pixels.
#include "engine/core/Vector3.h"

namespace Engine::WebPage {

// The safe area in pixels of a canvas `width` × `height`, bottom-left origin.
Rect GetSafeArea(int width, int height);

} // namespace Engine::WebPage
