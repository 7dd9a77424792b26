#pragma once
// What the web page tells the backend and what the backend asks of it (web build only; on the
// desktop the requests do nothing): the safe area of the screen, from the page's CSS insets
// (env(safe-area-inset-*)) scaled to the canvas's pixels; packages of files fetched only when
// needed; a file offered to the player or picked by them; the page's full screen.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"

namespace Engine::WebPage {

// The safe area in pixels of a canvas `width` × `height`, bottom-left origin.
Rect GetSafeArea(int width, int height);

// Asks the page for a package of files (once; later calls do nothing). When it has arrived, its
// files are in place and the fonts are loaded again.
void RequestPackage(const std::string& name);

// The page offers `bytes` as a file called `name` to download; false when there is no page.
bool OfferFile(const std::string& name, const std::vector<std::uint8_t>& bytes);
// The page lets the player pick a file; `picked` hears its bytes and its date (milliseconds since
// 1970), not at all when the player picks nothing. False when there is no page.
bool PickFile(std::function<void(std::vector<std::uint8_t>, double)> picked);

// Whether the page may go full screen (the browser allows it), whether it is, and the switch.
bool CanFullscreen();
bool IsFullscreen();
void SetFullscreen(bool on);

} // namespace Engine::WebPage
