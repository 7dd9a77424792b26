// Alpha blending a full 720 × 1280 picture over a full target: the engine's blend (vectorised
// where the processor allows, and its plain loop) against SDL's own surface blit, and a
// translucent fill of the whole target against SDL's software renderer. Bytes processed are
// reported, so the figures read as memory throughput.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/backend/PixelBlend.h"

namespace {

// Each benchmark sets up its own pixel buffers before the timed loop, makes one whole 720 × 1280
// pass per iteration, and ends in Throughput, which turns the iteration count into rates. The
// engine and SDL versions start from equal source and target pixels, so their figures can be
// compared directly. The target is not reset between iterations: each pass blends over the result
// of the one before.
constexpr int kW = 720;
constexpr int kH = 1280;

// A picture with clear, opaque and translucent runs, as sprites have.
std::vector<std::uint32_t> Picture()
{
    std::vector<std::uint32_t> p(static_cast<std::size_t>(kW) * kH);
    // The fixed seed makes every call return the same picture, so all blend benchmarks work on
    // identical pixels.
    std::mt19937 rng(3);
    std::uniform_int_distribution<std::uint32_t> colour(0, 0xFFFFFFu), alpha(1, 254);
    for (std::size_t i = 0; i < p.size(); ++i) {
        // Runs are 37 pixels long: pixels 0–36 are clear, 37–73 opaque, 74–110 translucent, and
        // 111 starts again. As 720 is no multiple of 111, the runs shift from row to row.
        const std::size_t run = (i / 37) % 3;
        const std::uint32_t a = run == 0 ? 0 : run == 1 ? 255 : alpha(rng);
        p[i] = (a << 24) | colour(rng);
    }
    return p;
}

void Throughput(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kW * kH * 4);
    // A rate, inverted, gives seconds per pixel: a pass covers 921,600 pixels, so one taking
    // 0.9216 ms reads as 1 ns.
    state.counters["time_per_pixel"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kW * kH, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BlendPicture(benchmark::State& state, bool vectorised)
{
    const auto src = Picture();
    std::vector<std::uint32_t> dst(src.size(), 0xFF336699u);
    for (auto _ : state) {
        for (int y = 0; y < kH; ++y) {
            const std::size_t at = static_cast<std::size_t>(y) * kW;
            if (vectorised)
                Engine::PixelBlend::BlendRow(src.data() + at, dst.data() + at, kW);
            else
                Engine::PixelBlend::BlendRowPortable(src.data() + at, dst.data() + at, kW);
        }
        benchmark::DoNotOptimize(dst.data());
    }
    Throughput(state);
    // Reads 0 for the engine run too when the processor has no vector support, which shows that
    // both captures then lack it.
    state.counters["vectorised"] = vectorised && Engine::PixelBlend::IsVectorised() ? 1 : 0;
}

void BM_BlendPictureSdl(benchmark::State& state)
{
    auto src = Picture();
    std::vector<std::uint32_t> dst(src.size(), 0xFF336699u);
    // The surfaces wrap the vectors' memory without owning it, so the vectors must outlive them.
    // The pitch is in bytes: 720 × 4 = 2,880.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(src.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* d = SDL_CreateRGBSurfaceWithFormatFrom(dst.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    for (auto _ : state)
        SDL_BlitSurface(s, nullptr, d, nullptr);
    SDL_FreeSurface(s);
    SDL_FreeSurface(d);
    Throughput(state);
}

void BM_FillTranslucent(benchmark::State& state)
{
    std::vector<std::uint32_t> dst(static_cast<std::size_t>(kW) * kH, 0xFF336699u);
    for (auto _ : state) {
        // The fill is black at alpha 0xE6 (230 of 255), the same colour the SDL version sets.
        for (int y = 0; y < kH; ++y)
            Engine::PixelBlend::FillRow(0xE6000000u, dst.data() + static_cast<std::size_t>(y) * kW, kW);
        benchmark::DoNotOptimize(dst.data());
    }
    Throughput(state);
}

void BM_FillTranslucentSdl(benchmark::State& state)
{
    std::vector<std::uint32_t> dst(static_cast<std::size_t>(kW) * kH, 0xFF336699u);
    SDL_Surface* d = SDL_CreateRGBSurfaceWithFormatFrom(dst.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(d);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0xE6);
    for (auto _ : state) {
        SDL_RenderFillRect(r, nullptr);
        // SDL may queue draw commands, so the flush makes the fill happen inside the iteration
        // being timed.
        SDL_RenderFlush(r);
    }
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(d);
    Throughput(state);
}

BENCHMARK_CAPTURE(BM_BlendPicture, engine, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BlendPicture, engine_portable, false)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlendPictureSdl)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillTranslucent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillTranslucentSdl)->Unit(benchmark::kMicrosecond);

} // namespace
