/*
 * Set turns filter settings into coefficients, and Process applies them sample by sample. Set
 * leaves the two delay values alone, so the cutoff can change mid-sound without clearing the
 * filter's memory.
 */
#include "Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

void Biquad::Set(FilterType type, double cutoff, double q, int sampleRate)
{
    m_bypass = type == FilterType::NONE;
    if (m_bypass)
        return;
    // The cutoff is held below half the sample rate, at most 21,609 Hz for 44,100.
    const double w = 2.0 * std::numbers::pi * std::clamp(cutoff, 1.0, 0.49 * sampleRate) / sampleRate;
    const double cosw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    double b0 = 0.0, b1 = 0.0, b2 = 0.0;
    switch (type) {
    case FilterType::LOWPASS:
        b0 = (1.0 - cosw) / 2.0;
        b1 = 1.0 - cosw;
        b2 = b0;
        break;
    case FilterType::HIGHPASS:
        b0 = (1.0 + cosw) / 2.0;
        b1 = -(1.0 + cosw);
        b2 = b0;
        break;
    case FilterType::BANDPASS: // unit gain at the centre
        b0 = alpha;
        b1 = 0.0;
        b2 = -alpha;
        break;
    case FilterType::NONE:
        break;
    }
    // Dividing by a0 here spares Process that step.
    m_b0 = b0 / a0;
    m_b1 = b1 / a0;
    m_b2 = b2 / a0;
    m_a1 = -2.0 * cosw / a0;
    m_a2 = (1.0 - alpha) / a0;
}

double Biquad::Process(double x)
{
    if (m_bypass)
        return x;
    const double y = m_b0 * x + m_z1;
    // Uses the previous m_z2, so it must run before the next line overwrites it.
    m_z1 = m_b1 * x - m_a1 * y + m_z2;
    m_z2 = m_b2 * x - m_a2 * y;
    return y;
}

} // namespace soundgen
