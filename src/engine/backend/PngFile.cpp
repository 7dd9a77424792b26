/*
 * Moves 32-bit pixels between memory and image files and measures how far two pictures differ.
 * Load decodes through SDL_image and packs the rows tightly into a Picture, while Save wraps a
 * Picture's pixels in a surface and writes that. SaveOpaque does the same on the web; elsewhere it
 * opens the file itself and lets WriteRows feed libpng row by row. Failures come back as an empty
 * result or false, and the libpng path leaves its message in SDL's error text.
 */
#include "engine/backend/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>
#ifndef __EMSCRIPTEN__
#include <png.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace Engine::PngFile {
namespace {

// Writes rows `pitch` bytes apart, read in `format`, through the image library (which only reads them).
bool SaveThroughImageLibrary(const std::uint32_t* pixels, int width, int height, int pitch, Uint32 format, const std::string& path)
{
    // The surface borrows the caller's pixels instead of copying them, so freeing it leaves them
    // alone, and they must outlive the save.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels), width, height, 32, pitch, format);
    const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (s)
        SDL_FreeSurface(s);
    return ok;
}

} // namespace

std::optional<Picture> Load(const std::string& path)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return std::nullopt;
    // Whatever layout the file decoded to becomes 0xAARRGGBB here. The result is a new surface, so
    // the first can be freed before the check.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb)
        return std::nullopt;
    Picture p;
    p.width = argb->w;
    p.height = argb->h;
    p.pixels.resize(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height));
    for (int y = 0; y < p.height; ++y) {
        // The surface's pitch is in bytes and may include padding after each row, so rows are
        // found by byte offset and copied one at a time.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        std::copy(row, row + p.width, p.pixels.begin() + static_cast<long>(y) * p.width);
    }
    SDL_FreeSurface(argb);
    return p;
}

// The picture must hold width · height pixels, because the rows are read by the stated size.
bool Save(const Picture& picture, const std::string& path)
{
    return SaveThroughImageLibrary(picture.pixels.data(), picture.width, picture.height, picture.width * 4, SDL_PIXELFORMAT_ARGB8888,
                                   path);
}

#ifndef __EMSCRIPTEN__
namespace {

// libpng reports errors by a long jump back into the function that set it up.
void OnPngError(png_structp png, png_const_charp message)
{
    // The message is stored before the jump, as nothing after it runs. libpng requires that its
    // error handler does not return.
    SDL_SetError("PNG: %s", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Everything libpng touches after its long jump lives outside the function that calls setjmp.
bool WriteRows(std::FILE* file, const std::uint32_t* pixels, int width, int height, int pitch)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Covers both failures: without a write struct the info is null too, and the destroy call
    // accepts a null struct.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // An error in a later libpng call lands here with a non-zero result. The jump must be armed
    // before the first of those calls, and png and info must not be reassigned after it, or their
    // values here would be undefined.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // A pixel 0x??RRGGBB lies in memory as B, G, R, ? on a little-endian machine, and as ?, R, G, B
    // on a big-endian one.
    if constexpr (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
        // The filler call makes libpng drop the fourth byte of each pixel. 0xFF102030 lies in
        // memory as 30 20 10 FF and is written as 10 20 30. Both settings follow png_write_info,
        // which sets up the row layout they alter.
        png_set_bgr(png);
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    } else {
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(pixels);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(bytes + static_cast<std::ptrdiff_t>(y) * pitch));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace
#endif

bool SaveOpaque(const std::uint32_t* pixels, int width, int height, int pitch, const std::string& path)
{
    if (!pixels || width <= 0 || height <= 0 || pitch < width * 4)
        return false;
#ifdef __EMSCRIPTEN__
    // The browser's image library has no row writer: it takes the rows as a picture without alpha.
    return SaveThroughImageLibrary(pixels, width, height, pitch, SDL_PIXELFORMAT_RGB888, path);
#else
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        SDL_SetError("cannot open %s", path.c_str());
        return false;
    }
    const bool written = WriteRows(file, pixels, width, height, pitch);
    // Closing writes out what is still buffered, so a full disk may show only here. The file is
    // closed even after a failed write, and a partial file is then removed.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed)
        std::remove(path.c_str());
    return written && closed;
#endif
}

Difference Compare(const Picture& a, const Picture& b, int channelTolerance)
{
    Difference d;
    // The pixel counts are compared too, since the loop indexes both pictures with one index. When
    // the sizes differ the other fields stay 0, so read sameSize first.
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
        // A pixel counts once, by its worst channel, alpha included: differences of 1, 3, 0 and 0
        // at tolerance 2 add one. The maximum above also takes in differences within the
        // tolerance.
        if (worst > channelTolerance)
            ++d.differingPixels;
    }
    return d;
}

} // namespace Engine::PngFile
