/*
 * Computes the level directly from the time, with no running state, so times may be asked for in
 * any order.
 */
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

// The limits come before Held, which divides by the attack. A note let go halfway through its
// attack releases from about 0.71, not from full level.
Envelope::Envelope(const EnvelopeSettings& settings, double gate) : m_settings(settings), m_gate(gate)
{
    m_settings.attack = std::max(m_settings.attack, kMinAttack);
    m_settings.release = std::max(m_settings.release, kMinRelease);
    m_releaseFrom = Held(m_gate);
}

double Envelope::Held(double t) const
{
    if (t < m_settings.attack)
        return std::sin(0.5 * std::numbers::pi * t / m_settings.attack);
    t -= m_settings.attack;
    // A decay of zero fails this test, so the division is never reached.
    if (t < m_settings.decay)
        return m_settings.sustain + (1.0 - m_settings.sustain) * Cube(1.0 - t / m_settings.decay);
    return m_settings.sustain;
}

double Envelope::At(double t) const
{
    if (t < 0.0)
        return 0.0;
    if (t < m_gate)
        return Held(t);
    const double r = (t - m_gate) / m_settings.release;
    return r >= 1.0 ? 0.0 : m_releaseFrom * Cube(1.0 - r);
}

} // namespace soundgen
