#include "app/Program.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

#include "app/Gallery.h"
#include "app/GameHooks.h"
#include "app/ScriptCommand.h"
#include "app/ScriptDriver.h"
#include "engine/backend/Backend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/EngineComponents.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"

namespace App {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kLongestFrame = 0.25;

// What --autoplay does when the game library cannot play by itself (Game::StartAutoplay said
// no): the first scene for 3 seconds, a screenshot of it, and the end of the run.
constexpr const char* kAutoplayStandIn = "wait 3\nscreenshot {dir}/start.png\nquit\n";

fs::path ExecutableDir()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

// --assets, else "assets" next to the program, else the source tree's.
fs::path AssetsDir(const Options& options)
{
    if (!options.assetsDir.empty())
        return options.assetsDir;
    std::error_code ec;
    const fs::path beside = ExecutableDir() / "assets";
    if (!ExecutableDir().empty() && fs::is_directory(beside, ec))
        return beside;
#ifdef BALLPOUR_ASSETS_DIR
    return BALLPOUR_ASSETS_DIR;
#else
    return beside;
#endif
}

// --pref-dir, else the user's data folder for the game ($XDG_DATA_HOME or ~/.local/share).
fs::path PrefDir(const Options& options)
{
    if (!options.prefDir.empty())
        return options.prefDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return fs::path(xdg) / "ballpour";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "ballpour";
    return fs::current_path() / "ballpour-data";
}

std::optional<std::string> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The script of --script; null when it cannot be read or parsed (status says why).
struct ScriptSource {
    std::unique_ptr<ScriptDriver> driver;
    int status = 0;
};

ScriptSource LoadScript(const std::string& path)
{
    ScriptSource source;
    const auto text = ReadFile(path);
    if (!text) {
        std::fprintf(stderr, "ballpour: cannot read the script %s\n", path.c_str());
        source.status = 2;
        return source;
    }
    ScriptParse parse = ParseScript(*text);
    if (parse.error) {
        std::fprintf(stderr, "ballpour: script %s %s\n", path.c_str(), parse.error->Describe().c_str());
        source.status = 2;
        return source;
    }
    source.driver = std::make_unique<ScriptDriver>(std::move(parse.commands), path);
    return source;
}

std::unique_ptr<ScriptDriver> AutoplayStandIn(const Options& options)
{
    std::string text = kAutoplayStandIn;
    const std::string dir = options.screenshotDir.empty() ? "screenshots" : options.screenshotDir;
    text.replace(text.find("{dir}"), 5, dir);
    Engine::Log::Warning("Autoplay could not start: showing the first scene for 3 seconds, then writing " + dir +
        "/start.png");
    return std::make_unique<ScriptDriver>(ParseScript(text).commands, "autoplay");
}

void StartFirstScene(const Options& options)
{
    if (!options.gallery && Game::Start(options))
        return;
    // --gallery, or a game library that builds no first scene: the widget gallery.
    App::BuildGallery();
}

} // namespace

struct ProgramSession::State {
    Clock::time_point launched;
    Options options;
    std::unique_ptr<ScriptDriver> driver;
    std::unique_ptr<Engine::World> world;
    Engine::Backend backend;
    int frames = 0;
    double dt = 1.0 / 60.0;
    bool finished = false;
};

ProgramSession::ProgramSession() : m_state(std::make_unique<State>()) {}

ProgramSession::~ProgramSession() { Finish(); }

std::optional<int> ProgramSession::Start(const Options& options)
{
    State& s = *m_state;
    s.launched = Clock::now();
    s.options = options;
    if (!options.logFile.empty())
        Engine::Log::SetFile(options.logFile);

    // Everything that can refuse to start is checked before a window opens.
    if (!options.script.empty()) {
        ScriptSource source = LoadScript(options.script);
        if (!source.driver)
            return source.status;
        s.driver = std::move(source.driver);
    }
    const fs::path assets = AssetsDir(options);
    std::error_code ec;
    if (!fs::is_directory(assets, ec)) {
        std::fprintf(stderr, "ballpour: the assets folder %s does not exist\n", assets.string().c_str());
        return 4;
    }
    Engine::Resources::SetRoots({assets});
#ifdef BALLPOUR_GENERATED_DIR
    // Files made at build time (the rendered sounds) are a second root.
    if (fs::is_directory(BALLPOUR_GENERATED_DIR, ec))
        Engine::Resources::AddRoot(BALLPOUR_GENERATED_DIR);
#endif

    const fs::path prefDir = PrefDir(options);
    // An export reads a profile that is there: a mistyped folder is not made, and fails.
    if (!options.exportProgress.empty() && !fs::is_directory(prefDir, ec)) {
        Engine::Log::Error("Export of the progress failed: there is no preference folder " + prefDir.string() +
                           "; nothing written");
        return 1;
    }
    auto& prefs = Engine::PreferenceStore::Instance();
    switch (prefs.Open(prefDir)) {
    case Engine::PreferenceStore::OpenResult::OK:
        break;
    case Engine::PreferenceStore::OpenResult::LOCKED:
        // The store has logged which folder is in use; a player who started it from the desktop
        // sees no console, so a window says it too.
        Engine::Backend::ShowStartFailure("Ball Pour",
                                          "Ball Pour is already running with this progress (" + prefDir.string() +
                                              ").\nSwitch to the open game, or close it and start again.",
                                          options.headless);
        return 4;
    case Engine::PreferenceStore::OpenResult::UNWRITABLE:
        Engine::Log::Error("The preference folder " + prefDir.string() + " cannot be written: progress will not be saved");
        break;
    }

    if (!options.exportProgress.empty() || !options.importProgress.empty()) {
        const int status = Game::TransferProgress(options);
        prefs.Close();
        return status;
    }

    Engine::Random::Seed(options.seed ? *options.seed
                                      : static_cast<std::uint64_t>(Clock::now().time_since_epoch().count()));
    Engine::Application::Reset();
    s.world = std::make_unique<Engine::World>();
    if (options.fixedDt > 0.0)
        s.world->SetFixedDeltaTime(options.fixedDt);

    Engine::BackendOptions backendOptions;
    backendOptions.headless = options.headless;
    backendOptions.width = options.width;
    backendOptions.height = options.height;
    backendOptions.safeArea = options.safeArea;
    backendOptions.title = "Ball Pour";
#ifndef __EMSCRIPTEN__
    // The browser's preference folder is a database synchronised as a whole: pictures stay out of it.
    backendOptions.rasterCacheDir = (prefDir / "rasters").string();
#endif
    if (!s.backend.Init(backendOptions)) {
        std::fprintf(stderr, "ballpour: no window or offscreen renderer could be made (see the log)\n");
        s.world.reset();
        prefs.Close();
        return 4;
    }
    if (!options.language.empty())
        Engine::Locale::Set(options.language, options.country, options.writingScript);
    Engine::ScreenCapture::SetHandler([&s](const std::string& path) { return s.backend.SaveScreenshot(path); });

    Engine::RegisterEngineComponents();
    Game::Register();
    StartFirstScene(options);
    if (options.autoplay > 0 && !s.driver && !Game::StartAutoplay(options))
        s.driver = AutoplayStandIn(options);
    s.dt = options.fixedDt > 0.0 ? options.fixedDt : 1.0 / 60.0;
    return std::nullopt;
}

// One turn of the frame loop: events, script, one world step, drawing, pacing. Under --fixed-dt
// every frame advances the clock by exactly that step, so runs repeat.
bool ProgramSession::Frame()
{
    State& s = *m_state;
    if (s.finished || Engine::Application::IsQuitting())
        return false;
    s.backend.PumpEvents();
    if (Engine::Application::IsQuitting())
        return false;
    if (s.driver)
        s.driver->BeforeFrame();
    s.world->Step(s.dt);
    s.backend.Render(*s.world);
    s.backend.Present();
    if (++s.frames == 1) {
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - s.launched).count();
        // The wall clock too, so that a launcher can time the whole start from its exec.
        const long long micros =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
        Engine::Log::Info("Start-up: first frame shown " + std::to_string(static_cast<int>(ms)) + " ms after launch (wall clock " +
                          std::to_string(micros) + " us)");
    }
    if (s.options.frames > 0 && s.frames >= s.options.frames)
        Engine::Application::Quit();
    // A stalled frame (a dragged window, a debugger) counts as a short one, so that moves and
    // tweens do not jump.
    s.dt = std::min(s.backend.WaitForNextFrame(), kLongestFrame);
    return !Engine::Application::IsQuitting();
}

int ProgramSession::Finish()
{
    State& s = *m_state;
    if (s.finished || !s.world)
        return 0;
    s.finished = true;
    const int status = s.driver ? s.driver->GetExitStatus() : Engine::Application::GetExitStatus();
    Engine::ScreenCapture::SetHandler({});
    // The scene objects go first: they still hold sounds and textures of the backend.
    s.world.reset();
    s.backend.Shutdown();
    Engine::PreferenceStore::Instance().Close();
    return status;
}

int RunProgram(const Options& options)
{
    ProgramSession run;
    if (const auto refused = run.Start(options))
        return *refused;
    while (run.Frame()) {
    }
    return run.Finish();
}

} // namespace App
