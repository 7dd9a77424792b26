#pragma once
// The SDL backend: a resizable high-DPI portrait window, or an offscreen software renderer
// (headless, pixel-identical run to run). It feeds window and system events into the engine
// (quit, pause, back key, pointer) and draws the world each frame. No SDL in this header.
#include <memory>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"

namespace Engine {

class World;

struct BackendOptions {
    bool headless = false;
    int width = 450;
    int height = 800;
    // Pixels, bottom-left origin; overrides what the device reports.
    std::optional<Engine::Rect> safeArea;
    std::string title = "ballpour";
    // A folder for the rasters of the first frame's vector pictures, kept between runs (none: every
    // picture is rasterised at each start).
    std::string rasterCacheDir;
};

class Backend {
public:
    Backend();
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    // Opens the window (or the offscreen target), fonts and images, and sets Screen and Locale.
    // False (and logged) when no renderer can be made. Audio opens at the first Present.
    bool Init(const BackendOptions& options);
    // A message box for the player when the program cannot start, shown only where there is a
    // display to show it on (not headless, not in a browser); false when nothing was shown.
    static bool ShowStartFailure(const std::string& title, const std::string& text, bool headless);
    // Window close and SIGTERM quit the application; minimise/restore and the phone background
    // events pause and resume it; Escape and the phone back key raise Input::BackKey; mouse and
    // touch go to Input::InjectPointer.
    void PumpEvents();
    // Draws every camera's sprites and every canvas of the world.
    void Render(World& world);
    // Shows the frame drawn; the first call also opens the audio device, so that the first frame
    // does not wait for it.
    void Present();
    // The last rendered frame as a PNG file.
    bool SaveScreenshot(const std::string& pngPath);
    // The last rendered frame as 0xAARRGGBB pixels, rows top to bottom.
    bool ReadPixels(std::vector<std::uint32_t>& pixels, int& width, int& height);
    void Shutdown();
    // Waits for the next frame at Application::GetTargetFrameRate() (not in headless mode) and
    // returns the real seconds since the previous call.
    double WaitForNextFrame();

    bool IsHeadless() const;
    // The textures held for drawing (sprites at their sizes, text runs), for checks of the
    // cache's bound.
    std::size_t GetTextureCount() const;
    // The bytes of pixels the texture cache holds.
    std::size_t GetTextureBytes() const;

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace Engine
