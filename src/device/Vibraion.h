#pragma once
// The vibrator: forwards to the engine's haptics, which do nothing on a device without them.
#include <cstdint>
#include <vector>

namespace Vibraion {

// One buzz of the device's default length.
void Vibrate();
void Vibrate(int64_t milliseconds);
// A pattern of alternating pause and buzz lengths. The engine's haptics play one buzz at a time,
// so a pattern plays as one buzz of its buzz lengths together; a repeating one (repeat >= 0) as once.
void Vibrate(const std::vector<int64_t>& pattern, int repeat);
void Cancel();

} // namespace Vibraion
