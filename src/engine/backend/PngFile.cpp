/*
 * Moves pictures between PNG files and plain ARGB arrays by way of temporary SDL surfaces, and
 * measures how far two such arrays differ. Load returns nothing when reading or converting fails,
 * Save returns false on failure, and Compare works on memory alone.
 */
#include "engine/backend/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

namespace Engine::PngFile {

std::optional<Picture> Load(const std::string& path)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return std::nullopt;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb)
        return std::nullopt;
    Picture p;
    p.width = argb->w;
    p.height = argb->h;
    p.pixels.resize(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height));
    for (int y = 0; y < p.height; ++y) {
        // Rows are copied one at a time because pitch, the row length in bytes, can be larger than
        // width * 4 when SDL pads the rows.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        std::copy(row, row + p.width, p.pixels.begin() + static_cast<long>(y) * p.width);
    }
    SDL_FreeSurface(argb);
    return p;
}

bool Save(const Picture& picture, const std::string& path)
{
    // The surface uses this memory without owning it, so the copy has to live until the surface is
    // freed.
    std::vector<std::uint32_t> copy = picture.pixels;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(copy.data(), picture.width, picture.height, 32, picture.width * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (s)
        SDL_FreeSurface(s);
    return ok;
}

Difference Compare(const Picture& a, const Picture& b, int channelTolerance)
{
    Difference d;
    d.sameSize = a.width == b.width && a.height == b.height && a.pixels.size() == b.pixels.size();
    if (!d.sameSize)
        return d;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        int worst = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const int ca = static_cast<int>((a.pixels[i] >> shift) & 0xFF), cb = static_cast<int>((b.pixels[i] >> shift) & 0xFF);
            worst = std::max(worst, std::abs(ca - cb));
        }
        d.maxChannelDifference = std::max(d.maxChannelDifference, worst);
        // A pixel counts once however many channels are off: differences of 1, 3, 0 and 0 with a
        // tolerance of 2 add one.
        if (worst > channelTolerance)
            ++d.differingPixels;
    }
    return d;
}

} // namespace Engine::PngFile
