/*
 * Reduces each request to one length in milliseconds for the engine's haptics.
 */
#include "device/Vibraion.h"

#include <algorithm>

#include "engine/platform/Device.h"

namespace Vibraion {
namespace {

constexpr int64_t DefaultMilliseconds = 400;
constexpr int64_t LongestMilliseconds = 10'000;

void Buzz(int64_t milliseconds)
{
    // Clamped before the cast, so a huge length cannot overflow int.
    Engine::Haptics::Vibrate(static_cast<int>(std::clamp<int64_t>(milliseconds, 0, LongestMilliseconds)));
}

} // namespace

void Vibrate() { Buzz(DefaultMilliseconds); }

void Vibrate(int64_t milliseconds)
{
    if (milliseconds > 0)
        Buzz(milliseconds);
}

void Vibrate(const std::vector<int64_t>& pattern, int)
{
    int64_t total = 0;
    // Buzz lengths sit at odd positions: {100, 200, 50, 300} gives 200 + 300 = 500.
    for (size_t i = 1; i < pattern.size(); i += 2)
        total += std::max<int64_t>(pattern[i], 0);
    if (total > 0)
        Buzz(total);
}

void Cancel() { Engine::Haptics::Vibrate(0); }

} // namespace Vibraion
