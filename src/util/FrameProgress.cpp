/*
 * Picks the frame time for a time base and replaces unusable durations or speeds with 0.
 */
#include "util/FrameProgress.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Util::FrameProgress {

float FrameTime(bool isUnscaled) { return isUnscaled ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime(); }

float CheckPositive(float value, std::string_view operation, std::string_view what)
{
    // NaN fails this comparison too and is replaced by 0.
    if (value > 0.0f)
        return value;
    Engine::Log::Warning(std::string(operation) + ": " + std::string(what) + " " + std::to_string(value) +
                         " is not greater than zero; finishing at once");
    // Advance answers a duration of 0 with progress 1.
    return 0.0f;
}

} // namespace Util::FrameProgress
