#include "Echo.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

Echo::Echo(const EchoSpec& spec, int sampleRate)
    : m_spec(spec), m_line(static_cast<std::size_t>(std::max(1L, std::lround(spec.delay * sampleRate))), 0.0)
{
}

void Echo::Process(std::vector<double>& buffer)
{
    for (double& sample : buffer) {
        const double delayed = m_line[m_index];
        m_store = delayed * (1.0 - m_spec.damp) + m_store * m_spec.damp;
        m_line[m_index] = sample + m_store * m_spec.feedback;
        m_index = (m_index + 1) % m_line.size();
        sample += delayed * m_spec.mix;
    }
}

double Echo::TailSeconds() const
{
    if (m_spec.feedback <= 0.0)
        return m_spec.delay;
    return m_spec.delay * (1.0 + 3.0 / -std::log10(m_spec.feedback));
}

} // namespace soundgen
