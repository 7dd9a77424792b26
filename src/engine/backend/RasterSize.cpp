/*
 * Rounds a drawn size up to a step of a fixed ladder that starts at 8.
 */
#include "engine/backend/RasterSize.h"

#include <algorithm>
#include <cmath>

namespace Engine::RasterSize {

int Bucket(float pixels)
{
    constexpr float kStep = 1.189207f; // 2^(1/4)
    const int wanted = std::max(1, static_cast<int>(std::ceil(pixels - 0.01f)));
    if (wanted >= kExactFrom)
        return wanted;
    float b = 8.0f;
    // For 10 the loop stops at 9.51, which rounds to 10.
    while (static_cast<int>(std::lround(b)) < wanted)
        b *= kStep;
    return static_cast<int>(std::lround(b));
}

} // namespace Engine::RasterSize
