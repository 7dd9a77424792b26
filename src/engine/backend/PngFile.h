#pragma once
// Reading PNG files as pixels and comparing two pictures, for screenshot tests, and writing a
// screen's rows as they lie in memory. No SDL in here.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine::PngFile {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0xAARRGGBB, rows top to bottom
};

std::optional<Picture> Load(const std::string& path);
bool Save(const Picture& picture, const std::string& path);
// Writes opaque 0x??RRGGBB rows (`pitch` bytes apart; the top byte is ignored) as an RGB PNG,
// straight from where they lie: no copy of the picture is made.
bool SaveOpaque(const std::uint32_t* pixels, int width, int height, int pitch, const std::string& path);

struct Difference {
    bool sameSize = false;
    // Pixels where some channel differs by more than the tolerance.
    int differingPixels = 0;
    int maxChannelDifference = 0;
};

Difference Compare(const Picture& a, const Picture& b, int channelTolerance);

} // namespace Engine::PngFile
