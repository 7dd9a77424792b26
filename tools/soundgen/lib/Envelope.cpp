#include "Envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

namespace {

// An instant attack would start the note with a click.
constexpr double kMinAttack = 0.001;
constexpr double kMinRelease = 0.002;

double Cube(double x) { return x * x * x; }

} // namespace

Envelope::Envelope(const EnvelopeSpec& spec, double gate) : m_spec(spec), m_gate(gate)
{
    m_spec.attack = std::max(m_spec.attack, kMinAttack);
    m_spec.release = std::max(m_spec.release, kMinRelease);
    m_releaseFrom = Held(m_gate);
}

double Envelope::Held(double t) const
{
    if (t < m_spec.attack)
        return std::sin(0.5 * std::numbers::pi * t / m_spec.attack);
    t -= m_spec.attack;
    if (t < m_spec.decay)
        return m_spec.sustain + (1.0 - m_spec.sustain) * Cube(1.0 - t / m_spec.decay);
    return m_spec.sustain;
}

double Envelope::At(double t) const
{
    if (t < 0.0)
        return 0.0;
    if (t < m_gate)
        return Held(t);
    const double r = (t - m_gate) / m_spec.release;
    return r >= 1.0 ? 0.0 : m_releaseFrom * Cube(1.0 - r);
}

} // namespace soundgen
