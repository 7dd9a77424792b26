// The first frame's vector pictures (the loader's logo, bottle, balls and cap at 450 × 800): one
// frame drawn by a fresh backend, the pictures rasterised (no raster store) or read from a warm
// raster store. The backend's start and end are timed too, the same in both.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/backend/Backend.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"

namespace {

using namespace Engine;

void DrawFirstFrame(const std::string& rasterDir)
{
    Backend backend;
    BackendOptions o;
    o.headless = true;
    o.width = 450;
    o.height = 800;
    o.rasterCacheDir = rasterDir;
    backend.Init(o);
    {
        World world;
        SceneObject::Create("Camera")->AddComponent<Camera>()->m_orthographicSize = 4.0f;
        const char* pictures[] = {"ui/title_logo", "bottle/bottle1", "ball/ball4", "ball/ball7", "ball/ball1", "cap/cap1", "ball/ball10"};
        float x = -1.5f;
        for (const char* name : pictures) {
            auto* obj = SceneObject::Create(name);
            obj->GetTransform().SetPosition({x, 0, 0});
            obj->AddComponent<SpriteRenderer>()->SetSprite(name);
            x += 0.5f;
        }
        world.Step(1.0 / 60.0);
        backend.Render(world);
        backend.Present();
    }
    backend.Shutdown();
}

void BM_FirstPictures(benchmark::State& state)
{
    Resources::SetRoots({std::string(BALLPOUR_SOURCE_DIR) + "/assets"});
    const bool stored = state.range(0) != 0;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ballpour_bench_rasters_" + std::to_string(::getpid()));
    if (stored)
        DrawFirstFrame(dir.string()); // warms the store
    for (auto _ : state)
        DrawFirstFrame(stored ? dir.string() : std::string());
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_FirstPictures)->ArgName("stored")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
