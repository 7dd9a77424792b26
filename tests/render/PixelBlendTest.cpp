// The engine's own alpha blend gives SDL's pixels within one step per channel: a picture blended
// over a background (SDL's surface blit) and a translucent fill (SDL's software renderer), for
// every kind of alpha, from odd offsets and row lengths that leave a tail past the vector width.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/backend/PixelBlend.h"

namespace {

using Engine::PixelBlend::BlendRow;
using Engine::PixelBlend::BlendRowPortable;
using Engine::PixelBlend::FillRow;
using Engine::PixelBlend::FillRowPortable;

constexpr int kW = 203; // not a multiple of 8
constexpr int kH = 37;

// Random pixels whose alpha is drawn from 0, 255 and everything between, in runs (so that whole
// vectors of clear and of opaque pixels occur as they do at a picture's edges).
std::vector<std::uint32_t> RandomPixels(std::mt19937& rng, int count)
{
    std::vector<std::uint32_t> p(static_cast<std::size_t>(count));
    std::uniform_int_distribution<std::uint32_t> any(0, 0xFFFFFFFFu);
    std::uniform_int_distribution<int> kind(0, 2), run(1, 20);
    int left = 0, k = 0;
    for (auto& v : p) {
        if (left-- <= 0) {
            left = run(rng);
            k = kind(rng);
        }
        v = any(rng);
        if (k == 0)
            v &= 0x00FFFFFFu;
        else if (k == 1)
            v |= 0xFF000000u;
    }
    return p;
}

int MaxChannelDifference(std::uint32_t a, std::uint32_t b)
{
    int most = 0;
    for (int s = 0; s < 32; s += 8)
        most = std::max(most, std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)));
    return most;
}

SDL_Surface* SurfaceOf(std::vector<std::uint32_t>& pixels, int w, int h)
{
    return SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
}

TEST(PixelBlend, PictureOverBackgroundMatchesSdl)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 4; ++round) {
        auto src = RandomPixels(rng, kW * kH);
        auto background = RandomPixels(rng, kW * kH);
        auto bySdl = background;
        SDL_Surface* s = SurfaceOf(src, kW, kH);
        SDL_Surface* d = SurfaceOf(bySdl, kW, kH);
        ASSERT_TRUE(s && d) << SDL_GetError();
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        ASSERT_EQ(SDL_BlitSurface(s, nullptr, d, nullptr), 0) << SDL_GetError();
        SDL_FreeSurface(s);
        SDL_FreeSurface(d);
        // Rows blended from each start column of a vector, so every tail length is met.
        auto ours = background, portable = background;
        for (int y = 0; y < kH; ++y) {
            const int skip = y % 8;
            const std::size_t at = static_cast<std::size_t>(y * kW + skip);
            BlendRow(src.data() + at, ours.data() + at, kW - skip);
            BlendRowPortable(src.data() + at, portable.data() + at, kW - skip);
            for (int x = 0; x < skip; ++x) // untouched columns keep the background: blend them as SDL did
                ours[at - 1 - x] = portable[at - 1 - x] = bySdl[at - 1 - x];
        }
        int worst = 0, worstPortable = 0;
        for (std::size_t i = 0; i < ours.size(); ++i) {
            worst = std::max(worst, MaxChannelDifference(ours[i], bySdl[i]));
            worstPortable = std::max(worstPortable, MaxChannelDifference(portable[i], bySdl[i]));
            ASSERT_EQ(ours[i], portable[i]) << "pixel " << i << ": vectorised and plain loops differ";
        }
        EXPECT_LE(worst, 1);
        EXPECT_LE(worstPortable, 1);
    }
}

TEST(PixelBlend, TranslucentFillMatchesSdlRenderer)
{
    std::mt19937 rng(11);
    const std::uint32_t colours[] = {0xE6000000u, 0x80FFFFFFu, 0x01FF8040u, 0xFE102030u, 0x4D7F3FC8u};
    for (std::uint32_t colour : colours) {
        auto background = RandomPixels(rng, kW * kH);
        for (auto& p : background)
            p |= 0xFF000000u; // a screen
        auto bySdl = background;
        SDL_Surface* d = SurfaceOf(bySdl, kW, kH);
        ASSERT_TRUE(d);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(d);
        ASSERT_TRUE(renderer) << SDL_GetError();
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF, colour >> 24);
        SDL_RenderFillRect(renderer, nullptr);
        SDL_RenderFlush(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(d);

        auto ours = background, portable = background;
        for (int y = 0; y < kH; ++y) {
            const std::size_t at = static_cast<std::size_t>(y * kW);
            FillRow(colour, ours.data() + at, kW);
            FillRowPortable(colour, portable.data() + at, kW);
        }
        int worst = 0;
        for (std::size_t i = 0; i < ours.size(); ++i) {
            worst = std::max(worst, MaxChannelDifference(ours[i], bySdl[i]));
            ASSERT_EQ(ours[i], portable[i]) << "pixel " << i << " of fill " << std::hex << colour;
        }
        EXPECT_LE(worst, 1) << "fill " << std::hex << colour;
    }
}

} // namespace
