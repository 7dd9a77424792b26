#pragma once
// Shared steps of the moves and tweens: the frame time of a time base and the progress advance.
#include <string_view>

namespace Util::FrameProgress {

// This frame's time: unscaled when asked, else game time (0 while the time scale is 0).
float FrameTime(bool isUnscaled);

// Progress after one more frame of a run lasting `duration` seconds. A run of no duration
// arrives at its first advance.
inline float Advance(float progress, float frameTime, float duration)
{
    return duration > 0.0f ? progress + frameTime / duration : 1.0f;
}

// `value` when it is greater than zero; otherwise logs `what` of `operation` and gives 0, so the
// run arrives at its first advance instead of never.
float CheckPositive(float value, std::string_view operation, std::string_view what);

} // namespace Util::FrameProgress
