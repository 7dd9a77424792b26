// Entry point of the web build: the page (web/shell.html) passes the command line, has mounted the
// preference folder on the browser's persistent storage and read it back before main() runs. The
// browser owns the frame loop: each animation frame runs one frame of the program, then the
// storage keeper copies what was saved to the persistent storage.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "services/worker/ServiceWorker.h"
#include "app/Options.h"
#include "app/Program.h"
#include "app/WebStorage.h"
#include "engine/backend/Audio.h"
#include "engine/platform/Application.h"

namespace {

App::ProgramSession* g_session = nullptr;

// The page hears how the run ended (the smoke test waits for it).
EM_JS(void, ReportExit, (int status), {
    if (Module.onGameExit)
        Module.onGameExit(status);
});

void RunFrame()
{
    const bool goesOn = g_session->Frame();
    Services::Worker::WakeAll();
    App::WebStorage::AfterFrame();
    if (goesOn)
        return;
    emscripten_cancel_main_loop();
    const int status = g_session->Finish();
    App::WebStorage::SyncNow();
    std::printf("ballpour: exit status %d\n", status);
    std::fflush(stdout);
    ReportExit(status);
}

} // namespace

// The page was hidden or shown again (the browser stops its frames meanwhile): the game goes to the
// background and back, as on a phone (the pause broadcast, which saves), the sound stops and goes
// on, and what was saved on the way is copied to storage.
extern "C" EMSCRIPTEN_KEEPALIVE void ballpour_web_set_hidden(int hidden)
{
    if (!g_session)
        return;
    Engine::Application::SetPaused(hidden != 0);
    Engine::Audio::SetDevicePaused(hidden != 0);
    App::WebStorage::SyncNow();
}

// Whether the sound stands still (the page's checks ask).
extern "C" EMSCRIPTEN_KEEPALIVE int ballpour_web_sound_paused() { return Engine::Audio::IsDevicePaused() ? 1 : 0; }

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const App::OptionsResult parsed = App::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "ballpour: %s\n", parsed.error.c_str());
        ReportExit(3);
        return 3;
    }
    g_session = new App::ProgramSession();
    if (const auto refused = g_session->Start(parsed.options)) {
        ReportExit(*refused);
        return *refused;
    }
    App::WebStorage::Watch(parsed.options.prefDir);
    // Frames at the browser's own pace (requestAnimationFrame); main returns and the page lives on.
    emscripten_set_main_loop(RunFrame, 0, 0);
    return 0;
}
#endif // __EMSCRIPTEN__
