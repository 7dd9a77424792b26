/*
 * Drives SDL for the engine: Init builds a window with a renderer, or a software renderer over a
 * plain surface when headless, and the frame loop then uses PumpEvents, Render, Present and
 * WaitForNextFrame. Input and pause events go out through static engine calls, with positions
 * turned from window points into renderer pixels first. The SDL handles, the draw context and the
 * raster store share one Impl, and a null window is what marks the offscreen case in most
 * branches. The first Present also opens audio and finishes the raster store. Shutdown undoes it
 * all in dependency order and does nothing when SDL was not started.
 */
#include "engine/backend/Backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/backend/Audio.h"
#include "engine/backend/PngFile.h"
#include "engine/backend/RasterStore.h"
#include "engine/backend/Rumble.h"
#include "engine/backend/SdlDrawContext.h"
#include "engine/backend/TextEngine.h"
#include "engine/backend/WebPage.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Pointer.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPass.h"

namespace Engine {

// The pointers are null until Init makes them and null again after Shutdown, and the methods test
// them for that. The SDL handles are raw and are released by hand in Shutdown; the context and the
// raster store are owned here.
struct Backend::Impl {
    BackendOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* target = nullptr;
    std::unique_ptr<SdlDrawContext> context;
    std::unique_ptr<RasterStore> rasters; // active until the first frame is shown
    Uint64 lastFrame = 0;
    bool sdlStarted = false;
    bool minimised = false;
    World* lastWorld = nullptr; // the world last drawn, for screenshots of a presented window
    Rumble rumble;
    bool rumbleHandler = false;
    bool audioOpened = false;

    // Vibration on a game controller's rumble, else SDL's haptic device.
    void OpenHaptics()
    {
        // The handler captures this Impl, so it is installed only when a device opened, and the
        // flag tells Shutdown to take it out again before the rumble is closed.
        rumbleHandler = rumble.Open();
        if (rumbleHandler)
            Haptics::SetHandler([this](int ms) { rumble.Play(ms); });
    }

    // Runs at Init, on a window size change and at each Render. The size is the renderer's output
    // in pixels, or the requested size while there is no renderer.
    void UpdateScreen()
    {
        int w = options.width, h = options.height;
        if (renderer)
            SDL_GetRendererOutputSize(renderer, &w, &h);
        // This value stays when there is no window or the display reports no usable density.
        float dpi = 160.0f;
        if (window) {
            float ddpi = 0, hdpi = 0, vdpi = 0;
            if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &ddpi, &hdpi, &vdpi) == 0 && ddpi > 0)
                dpi = ddpi;
        }
        const Rect safe = options.safeArea ? *options.safeArea : WebPage::GetSafeArea(w, h);
        Screen::Set(w, h, dpi, safe);
    }

    // Window points to renderer pixels (they differ on high-DPI screens).
    Vector2 ToPixels(int x, int y) const
    {
        if (!window)
            return {static_cast<float>(x), static_cast<float>(y)};
        // All sizes start at 1 so that a failed query still leaves a usable ratio, and max(1, ...)
        // keeps a zero-sized window from dividing by zero. With a window 450 points wide over an
        // output 900 pixels wide, x = 100 becomes 100 * 900 / 450 = 200.
        int ww = 1, wh = 1, pw = 1, ph = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(renderer, &pw, &ph);
        return {static_cast<float>(x) * static_cast<float>(pw) / static_cast<float>(std::max(1, ww)),
                static_cast<float>(y) * static_cast<float>(ph) / static_cast<float>(std::max(1, wh))};
    }

    // Takes the first locale SDL prefers and falls back to LANG only when that gives no language.
    // Both strings may end up empty, and Locale::Set is called even then.
    void ReadLocale()
    {
        std::string language, country;
        if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
            if (locales[0].language) {
                language = locales[0].language;
                country = locales[0].country ? locales[0].country : "";
            }
            // The list is the caller's to free; the strings in it were copied just above, so
            // nothing points into it afterwards.
            SDL_free(locales);
        }
        if (language.empty()) {
            const char* lang = std::getenv("LANG");
            std::string value = lang ? lang : "";
            // Drops the encoding: "de_AT.UTF-8" becomes "de_AT", which splits into "de" and "AT"
            // below. "C.UTF-8" becomes "C" and is turned down like a plain "C". Without a dot,
            // find gives npos and the whole value stays.
            value = value.substr(0, value.find('.'));
            if (value.size() >= 2 && value != "C" && value != "POSIX") {
                language = value.substr(0, value.find('_'));
                if (const auto us = value.find('_'); us != std::string::npos)
                    country = value.substr(us + 1);
            }
        }
        Locale::Set(language, country);
    }
};

Backend::Backend() : m_impl(std::make_unique<Impl>()) {}

// An earlier explicit Shutdown is fine: the second call sees that SDL is not started and returns.
Backend::~Backend() { Shutdown(); }

bool Backend::Init(const BackendOptions& options)
{
    Impl& s = *m_impl;
    s.options = options;
#ifdef __GLIBC__
    // Pictures of 128 KiB and more get pages of their own, given back when they are let go:
    // without a fixed threshold the allocator raises it after the first such free, and the
    // pictures of closed screens then stay in the heap.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    // SDL reads these variables while it starts, so they are set before SDL_Init. The last
    // argument differs: the video driver is forced to the dummy one, while an audio driver already
    // named in the environment is kept.
    if (options.headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    // Keeps SDL from making touch events out of the mouse. PumpEvents handles mouse events only,
    // and touches reach it because SDL by default reports them as mouse events too.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The Android back button then arrives as the key SDLK_AC_BACK, handled in PumpEvents, instead
    // of leaving the application.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Backend: SDL failed to start: ") + SDL_GetError());
        return false;
    }
    // Set before the window and renderer are tried: if one of them fails, Init returns false, but
    // Shutdown still sees the flag and releases what was made.
    s.sdlStarted = true;
    IMG_Init(IMG_INIT_PNG);
    // The software renderer draws straight into the surface, which SaveScreenshot reads directly.
    // The window stays null here.
    if (options.headless) {
        s.target = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888);
        s.renderer = s.target ? SDL_CreateSoftwareRenderer(s.target) : nullptr;
    } else {
        s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                    options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!s.window) {
            Log::Error(std::string("Backend: cannot open a window: ") + SDL_GetError());
            return false;
        }
        // Hardware drawing is preferred; the software renderer is the fallback where no
        // accelerated one can be made.
        s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED);
        if (!s.renderer)
            s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!s.renderer) {
        Log::Error(std::string("Backend: cannot create a renderer: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
    s.context = std::make_unique<SdlDrawContext>(s.renderer, s.target);
    // The texture cache is handed a raw pointer to the store, so the store must outlive the
    // context. It serves the first frame only, as Present finishes it.
    if (!options.rasterCacheDir.empty()) {
        s.rasters = std::make_unique<RasterStore>(options.rasterCacheDir);
        s.context->GetTextures().SetRasterStore(s.rasters.get());
    }
    // Comes after the renderer is made, because the output size is read from it.
    s.UpdateScreen();
    s.ReadLocale();
    if (!options.headless)
        s.OpenHaptics();
    if (!options.headless)
        OpenURL::SetHandler([](const std::string& address) {
            if (SDL_OpenURL(address.c_str()) != 0)
                Log::Warning("Open URL " + address + " failed: " + SDL_GetError());
        });
#ifdef __EMSCRIPTEN__
    // The page keeps the player's files (a download, a picked file) and switches full screen.
    PlayerFiles::SetHandler({WebPage::OfferFile, WebPage::PickFile});
    Fullscreen::SetHandler({WebPage::CanFullscreen, WebPage::IsFullscreen, WebPage::SetFullscreen});
#endif
    TextEngine::Instance().Init();
    // The first WaitForNextFrame measures from here, so the time spent starting up is not counted
    // as part of a frame.
    s.lastFrame = SDL_GetPerformanceCounter();
    return true;
}

// Empties SDL's queue in one call, so events that piled up since the last frame are all handled
// before the next one is drawn.
void Backend::PumpEvents()
{
    Impl& s = *m_impl;
    if (!s.sdlStarted)
        return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            Application::Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Application::SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Application::SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            // SHOWN and MAXIMIZED also arrive for a window that was never minimised, for instance
            // when it first opens. The minimised flag makes them resume the application only after
            // a minimise paused it.
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                s.minimised = true;
                Application::SetPaused(true);
            } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                        e.window.event == SDL_WINDOWEVENT_MAXIMIZED) && s.minimised) {
                s.minimised = false;
                Application::SetPaused(false);
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                s.UpdateScreen();
            } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                Application::Quit();
            }
            break;
        case SDL_KEYDOWN:
            // Repeats are skipped so that holding the key down raises a single back key.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                Input::RaiseBackKey();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                Input::InjectPointer(s.ToPixels(e.button.x, e.button.y), e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            // The pointer's place is asked from SDL in window points and converted like that of a
            // click, so the scroll lands on what lies under the pointer.
            SDL_GetMouseState(&x, &y);
            // preciseY carries the fractions of a line that smooth wheels and touchpads report. A
            // flipped device has its sign turned back: -1.5 reported as flipped is injected as
            // 1.5.
            const float lines = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            Input::InjectScroll(s.ToPixels(x, y), lines);
            break;
        }
        case SDL_MOUSEMOTION:
            // Moves count only while the left button is held, so the engine sees drags and no
            // hovering.
            if (e.motion.state & SDL_BUTTON_LMASK)
                Input::InjectPointerMove(s.ToPixels(e.motion.x, e.motion.y));
            break;
        default:
            break;
        }
    }
}

// The world must stay alive while it is the current one, since SaveScreenshot may draw it again
// through the pointer kept here. Without a renderer the call does nothing.
void Backend::Render(World& world)
{
    Impl& s = *m_impl;
    if (!s.renderer)
        return;
    s.lastWorld = &world;
    // Screen is brought up to date before anything is drawn, so the pass works with the size of
    // this very frame.
    s.UpdateScreen();
    s.context->BeginFrame();
    const Camera* cam = Camera::Main();
    // With no main camera the frame is cleared to black.
    s.context->Clear(cam ? cam->m_backgroundColor : Color::Black());
    RenderPass::Draw(world, *s.context, View::Current());
    // Drops the clip rectangle the pass may have left, which would otherwise go on limiting later
    // drawing on this renderer.
    SDL_RenderSetClipRect(s.renderer, nullptr);
}

// Zero before Init and after Shutdown, when there is no context.
std::size_t Backend::GetTextureCount() const { return m_impl->context ? m_impl->context->GetTextures().Count() : 0; }

std::size_t Backend::GetTextureBytes() const { return m_impl->context ? m_impl->context->GetTextures().GetBytes() : 0; }

void Backend::Present()
{
    // The offscreen renderer has nothing to show; its pixels already lie in the target surface.
    if (m_impl->window && m_impl->renderer)
        SDL_RenderPresent(m_impl->renderer);
    // The audio device (and the mixer's libraries) opens once the first frame is on screen.
    if (!m_impl->audioOpened && m_impl->sdlStarted) {
        // Set before the attempt and whatever its result, so a machine without an audio device is
        // not asked again at each frame.
        m_impl->audioOpened = true;
        Audio::Init();
    }
    // The pictures of the first frame are in the raster store now; later ones are rasterised.
    if (m_impl->rasters && m_impl->rasters->IsActive())
        m_impl->rasters->Finish();
}

// Resizes the caller's vector to width * height and reads rows packed at width * 4 bytes. A pixel
// 0x00123456 comes back as 0xFF123456. On false the outputs may already have been changed.
bool Backend::ReadPixels(std::vector<std::uint32_t>& pixels, int& width, int& height)
{
    Impl& s = *m_impl;
    if (!s.renderer)
        return false;
    SDL_GetRendererOutputSize(s.renderer, &width, &height);
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    if (SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) != 0)
        return false;
    // The screen has no transparency.
    for (auto& p : pixels)
        p |= 0xFF000000u;
    return true;
}

bool Backend::SaveScreenshot(const std::string& pngPath)
{
    // The remembered world is compared with the current one as a pointer before it is used, so a
    // world that is no longer current is not drawn; the picture is then whatever the renderer
    // holds.
    Impl& s = *m_impl;
    // A window's back buffer is undefined after it was presented: draw the frame again first.
    if (s.window && s.lastWorld && World::TryCurrent() == s.lastWorld)
        Render(*s.lastWorld);
    bool ok = false;
    if (s.target && s.renderer) {
        // The offscreen target's rows are written as they lie, once the renderer's queue is drawn.
        SDL_RenderFlush(s.renderer);
        // A surface's pixels may be touched only between lock and unlock. The surface's own pitch
        // is passed on because its rows can be longer than w * 4 bytes.
        SDL_LockSurface(s.target);
        ok = PngFile::SaveOpaque(static_cast<const std::uint32_t*>(s.target->pixels), s.target->w, s.target->h,
                                 s.target->pitch, pngPath);
        SDL_UnlockSurface(s.target);
    } else {
        std::vector<std::uint32_t> pixels;
        int w = 0, h = 0;
        ok = ReadPixels(pixels, w, h) && PngFile::SaveOpaque(pixels.data(), w, h, w * 4, pngPath);
    }
    if (!ok)
        Log::Error("Screenshot " + pngPath + " failed: " + SDL_GetError());
    return ok;
}

// The order matters: handlers go before what they call, the context before the store and the
// renderer it uses, and the renderer before the window or surface it draws to. SDL_Quit comes
// last, since the releases above still need SDL.
void Backend::Shutdown()
{
    Impl& s = *m_impl;
    if (!s.sdlStarted)
        return;
    Audio::Shutdown();
    s.audioOpened = false;
    if (!s.options.headless)
        OpenURL::SetHandler({});
    if (s.rumbleHandler)
        Haptics::SetHandler({});
    s.rumbleHandler = false;
    s.rumble.Close();
    s.lastWorld = nullptr;
    s.context.reset();
    s.rasters.reset();
    TextEngine::Instance().Shutdown();
    if (s.renderer)
        SDL_DestroyRenderer(s.renderer);
    if (s.window)
        SDL_DestroyWindow(s.window);
    if (s.target)
        SDL_FreeSurface(s.target);
    // The cleared pointers make a late Render or ReadPixels return early, and let Init start
    // afresh.
    s.renderer = nullptr;
    s.window = nullptr;
    s.target = nullptr;
    IMG_Quit();
    SDL_Quit();
    s.sdlStarted = false;
}

// Sleeps for what is left of the frame, then measures. At 60 frames a second with 10 ms used,
// 16.67 - 10 leaves 6.67 ms, and SDL_Delay gets 6, the fraction being cut off. A target rate of 0
// or less means no wait.
double Backend::WaitForNextFrame()
{
    Impl& s = *m_impl;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
#ifndef __EMSCRIPTEN__ // the browser paces the frames (one per animation frame)
    if (!s.options.headless) {
        const int fps = Application::GetTargetFrameRate();
        if (fps > 0) {
            const double target = 1.0 / fps;
            double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - s.lastFrame) / freq;
            if (elapsed < target)
                SDL_Delay(static_cast<Uint32>((target - elapsed) * 1000.0));
        }
    }
#endif
    // The counter is read again after the sleep so that the result includes it. The same reading
    // starts the next interval, so no time is lost between frames.
    const Uint64 now = SDL_GetPerformanceCounter();
    const double dt = static_cast<double>(now - s.lastFrame) / freq;
    s.lastFrame = now;
    return dt;
}

bool Backend::IsHeadless() const { return m_impl->options.headless; }

bool Backend::ShowStartFailure(const std::string& title, const std::string& text, bool headless)
{
#ifdef __EMSCRIPTEN__
    (void)title;
    (void)text;
    (void)headless;
    return false;
#else
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    const bool hasDisplay = (x11 && *x11) || (wayland && *wayland);
    if (headless || !hasDisplay)
        return false;
    // With the video subsystem up the box is drawn by the display's own driver.
    const bool started = SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    const bool shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
    if (!shown)
        Log::Warning(std::string("The message box could not be shown: ") + SDL_GetError());
    // Stops the video subsystem only if it was started here; one already running belongs to the
    // backend's own Init.
    if (started)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shown;
#endif
}

} // namespace Engine
