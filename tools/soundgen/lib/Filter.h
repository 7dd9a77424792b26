#pragma once
// A two-pole filter (the common audio-cookbook biquad) for lowpass, highpass and bandpass.
#include "Recipe.h"

namespace soundgen {

class Biquad {
public:
    void Set(FilterType type, double cutoff, double q, int sampleRate);
    double Process(double x);

private:
    bool m_bypass = true;
    double m_b0 = 1.0, m_b1 = 0.0, m_b2 = 0.0, m_a1 = 0.0, m_a2 = 0.0;
    double m_z1 = 0.0, m_z2 = 0.0;
};

} // namespace soundgen
