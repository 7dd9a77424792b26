/*
 * Turns a drawn size into a whole raster size: Bucket keeps big sizes exact and leaves the rest to
 * Step.
 */
#include "engine/backend/RasterSize.h"

#include <algorithm>
#include <cmath>

namespace Engine::RasterSize {

int Bucket(float pixels)
{
    const int wanted = std::max(1, static_cast<int>(std::ceil(pixels - 0.01f)));
    return wanted >= kExactFrom ? wanted : Step(pixels);
}

int Step(float pixels)
{
    const int wanted = std::max(1, static_cast<int>(std::ceil(pixels - 0.01f)));
    float b = 8.0f;
    // For 20 pixels the rounded steps run 8, 10, 11, 13, 16, 19, 23, giving 23.
    while (static_cast<int>(std::lround(b)) < wanted)
        b *= kStep;
    return static_cast<int>(std::lround(b));
}

} // namespace Engine::RasterSize
