#pragma once
// A soft limiter that looks ahead: the gain starts falling a few milliseconds before a peak, so a
// peak never passes the threshold, and recovers slowly after it, so nothing pumps or clicks.
#include <vector>

#include "Recipe.h"

namespace soundgen {

// The threshold is in dB below the buffer's own peak.
void Limit(std::vector<double>& buffer, const LimiterSettings& settings, int sampleRate);

// Scales the buffer so that its peak is at the given dBFS; returns the factor (0 for silence).
double Normalize(std::vector<double>& buffer, double peakDb);

double PeakOf(const std::vector<double>& buffer);
double DbToGain(double db);

} // namespace soundgen
