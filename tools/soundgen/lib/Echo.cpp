/*
 * Runs samples through a circular delay line whose damped output is fed back, keeping its state
 * between calls.
 */
#include "Echo.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

// The line needs at least one sample, or the index would wrap modulo zero.
Echo::Echo(const EchoSettings& settings, int sampleRate)
    : m_settings(settings), m_line(static_cast<std::size_t>(std::max(1L, std::lround(settings.delay * sampleRate))), 0.0)
{
}

void Echo::Process(std::vector<double>& buffer)
{
    for (double& sample : buffer) {
        const double delayed = m_line[m_index];
        m_store = delayed * (1.0 - m_settings.damp) + m_store * m_settings.damp;
        m_line[m_index] = sample + m_store * m_settings.feedback;
        m_index = (m_index + 1) % m_line.size();
        sample += delayed * m_settings.mix;
    }
}

double Echo::TailSeconds() const
{
    if (m_settings.feedback <= 0.0)
        return m_settings.delay;
    // 60 dB is a factor of 1000: feedback 0.5 needs about ten repeats after the first.
    return m_settings.delay * (1.0 + 3.0 / -std::log10(m_settings.feedback));
}

} // namespace soundgen
