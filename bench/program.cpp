// The program's own costs, headless with the software renderer: starting up to the first frame
// shown, one frame of the empty scene, and building a popup-sized layout from JSON.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/core/World.h"
#include "engine/render/EngineComponents.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"

namespace {

// Each benchmark here calls this before its loop, so the one-time setup stays out of the timings.
// The flag makes later calls return at once, which matters because the library may run a benchmark
// function several times while it settles on an iteration count.
void Prepare()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // SDL reads these variables when it initialises, so they must be set before a Backend is
    // started. The last argument, 1, overrides values already in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    Engine::Resources::SetRoots({std::string(BALLPOUR_SOURCE_DIR) + "/assets"});
    Engine::RegisterEngineComponents();
}

// A world with a fixed step and a headless 720 x 1280 backend showing the empty scene.
struct HeadlessRun {
    Engine::World world;
    Engine::Backend backend;
    bool ok = false;

    // A failed Init leaves ok false and the constructor still finishes, so callers must test ok
    // before the first Frame().
    HeadlessRun()
    {
        world.SetFixedDeltaTime(1.0 / 60.0);
        Engine::BackendOptions options;
        options.headless = true;
        options.width = 720;
        options.height = 1280;
        ok = backend.Init(options);
        Engine::Templates::LoadScene("SceneEmpty");
    }
    // The destructor body runs before the members are destroyed, so the backend shuts down while
    // the world still exists.
    ~HeadlessRun() { backend.Shutdown(); }

    void Frame()
    {
        backend.PumpEvents();
        world.Step(1.0 / 60.0);
        backend.Render(world);
        backend.Present();
    }
};

// A dialog: a backdrop card, a title, a text, three buttons with labels, a row of eight icons.
nlohmann::json PopupLayout()
{
    using nlohmann::json;
    auto rect = [](float w, float h, float x, float y) {
        return json{{"type", "RectTransform"}, {"sizeDelta", {w, h}}, {"anchoredPosition", {x, y}}};
    };
    // The name is used twice, as the object's name and as the text of its label.
    auto button = [&](const std::string& name, float y) {
        return json{{"name", name},
            {"components", {rect(400, 100, 0, y), {{"type", "Image"}, {"color", "#4FB0FFFF"}}, {{"type", "Button"}}}},
            {"children", {{{"name", "Label"}, {"components", {rect(380, 80, 0, 0), {{"type", "Text"}, {"text", name}}}}}}}};
    };
    // Eight icons 80 apart, centred on zero: x runs from -280 for the first to -280 + 80 * 7 = 280
    // for the last.
    json icons = json::array();
    for (int i = 0; i < 8; ++i)
        icons.push_back({{"name", "Icon" + std::to_string(i)},
            {"components", {rect(60, 60, -280.0f + 80.0f * i, 0), {{"type", "Image"}}}}});
    // The JSON library reads a braced list as an object when every element is a pair starting with
    // a string, and as an array otherwise. So {{"type", "Canvas"}} is an object, and the list of
    // two such objects is an array. Adding or dropping one level of braces changes the shape
    // without a compile error.
    return {{"components", {{{"type", "Canvas"}}, {{"type", "CanvasGroup"}}}},
        {"children",
            {{{"name", "Card"}, {"components", {rect(600, 900, 0, 0), {{"type", "Image"}}}},
                {"children",
                    {{{"name", "Title"}, {"components", {rect(500, 80, 0, 380), {{"type", "Text"}, {"text", "Paused"}}}}},
                        {{"name", "Body"}, {"components", {rect(500, 200, 0, 200), {{"type", "Text"}, {"text", "Take a breath."}}}}},
                        button("m_btnResume", 0), button("m_btnRestart", -130), button("m_btnHome", -260),
                        {{"name", "Icons"}, {"components", {rect(600, 80, 0, -380)}}, {"children", icons}}}}}}}};
}

void BM_StartUpToFirstFrame(benchmark::State& state)
{
    Prepare();
    for (auto _ : state) {
        // The run is built and destroyed inside the loop, so the figure holds the backend start,
        // the scene load, one frame and the shutdown.
        HeadlessRun run;
        if (!run.ok) {
            state.SkipWithError("no renderer");
            return;
        }
        run.Frame();
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_EmptySceneFrame(benchmark::State& state)
{
    Prepare();
    HeadlessRun run;
    if (!run.ok) {
        state.SkipWithError("no renderer");
        return;
    }
    // Two untimed frames take the work that only the first frames do out of the figure.
    run.Frame();
    run.Frame();
    for (auto _ : state)
        run.Frame();
}
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMicrosecond);

void BM_InstantiatePopupLayout(benchmark::State& state)
{
    Prepare();
    Engine::World world;
    world.SetFixedDeltaTime(1.0 / 60.0);
    // The layout is built once outside the loop, so the timed part is only the step from JSON to
    // scene objects.
    const nlohmann::json layout = PopupLayout();
    for (auto _ : state) {
        Engine::SceneObject* root = Engine::Templates::InstantiateJson(layout, "UIPopupBench");
        // Teardown and the world step run with the clock stopped. They still happen in every
        // iteration, so popups do not pile up in the world.
        state.PauseTiming();
        Engine::SceneObject::Destroy(root);
        world.Step(1.0 / 60.0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiatePopupLayout)->Unit(benchmark::kMicrosecond);

} // namespace
