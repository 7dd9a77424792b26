#pragma once
// The tone sources: sine, triangle, rounded square, a two-operator FM pair for bells and
// electric-piano tones, and white noise. Phase runs from 0 to 1 and every wave starts at 0.
#include <cstdint>

#include "Recipe.h"

namespace soundgen {

// A small deterministic generator (xorshift64*), so that the same recipe renders the same noise.
class Noise {
public:
    explicit Noise(std::uint64_t seed);
    double Next(); // uniform in [-1, 1)

private:
    std::uint64_t m_state;
};

class Oscillator {
public:
    Oscillator(const Instrument& instrument, int sampleRate, std::uint64_t seed);

    // The next sample at frequency hz; t is the time since the note started (for the FM depth).
    double Next(double hz, double t);

private:
    const Instrument& m_instrument;
    double m_secondsPerSample;
    double m_phase = 0.0;
    double m_modPhase = 0.0;
    double m_squareNorm;
    Noise m_noise;
};

} // namespace soundgen
