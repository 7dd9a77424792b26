#pragma once
// Attack, decay, sustain, release. The attack rises along a quarter sine, decay and release fall
// along a cubic; each segment starts at the level where the last one ended, so nothing jumps.
#include "Recipe.h"

namespace soundgen {

class Envelope {
public:
    Envelope(const EnvelopeSettings& settings, double gate);

    double At(double t) const; // level at t seconds after the note starts
    double Length() const { return m_gate + m_settings.release; }

private:
    double Held(double t) const; // level while the note is held
    EnvelopeSettings m_settings;
    double m_gate;
    double m_releaseFrom;
};

} // namespace soundgen
