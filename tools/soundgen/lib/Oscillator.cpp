/*
 * Produces a note's raw waveform, one sample per call. Each call takes the current phase, advances
 * the stored one by hz times the sample period and shapes the old value into a sample, so hz may
 * change between calls without a jump in the phase.
 */
#include "Oscillator.h"

#include <cmath>
#include <numbers>

namespace soundgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double Wrap(double phase) { return phase - std::floor(phase); }

} // namespace

Noise::Noise(std::uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull)
{
    // A state of 0 would stay 0 through the shifts and xors and repeat one value forever.
    if (m_state == 0)
        m_state = 0x2545F4914F6CDD1Dull;
}

double Noise::Next()
{
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    const std::uint64_t bits = m_state * 0x2545F4914F6CDD1Dull;
    // The top 53 bits, as many as a double holds exactly, are scaled to [0, 2) and then shifted
    // down by 1.
    return static_cast<double>(bits >> 11) * (2.0 / 9007199254740992.0) - 1.0;
}

// The instrument is kept by reference and must outlive the oscillator. Dividing by tanh(hardness)
// brings the square's peak back to 1.
Oscillator::Oscillator(const Instrument& instrument, int sampleRate, std::uint64_t seed)
    : m_instrument(instrument), m_secondsPerSample(1.0 / sampleRate), m_squareNorm(1.0 / std::tanh(instrument.hardness)),
      m_noise(seed)
{
}

double Oscillator::Next(double hz, double t)
{
    const double p = m_phase;
    m_phase = Wrap(m_phase + hz * m_secondsPerSample);
    switch (m_instrument.wave) {
    case Wave::SINE:
        return std::sin(kTwoPi * p);
    case Wave::TRIANGLE: {
        const double q = Wrap(p + 0.25); // starts at 0 going up
        // Phase 0 gives q = 0.25 and output 0, phase 0.25 gives 1 and phase 0.75 gives -1.
        return 1.0 - 4.0 * std::abs(q - 0.5);
    }
    case Wave::SQUARE:
        return std::tanh(m_instrument.hardness * std::sin(kTwoPi * p)) * m_squareNorm;
    case Wave::FM: {
        const double depth = m_instrument.index * std::exp(-m_instrument.indexDecay * t);
        const double mod = std::sin(kTwoPi * m_modPhase);
        m_modPhase = Wrap(m_modPhase + hz * m_instrument.ratio * m_secondsPerSample);
        return std::sin(kTwoPi * p + depth * mod);
    }
    case Wave::NOISE:
        return m_noise.Next();
    }
    return 0.0;
}

} // namespace soundgen
