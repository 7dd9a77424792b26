/*
 * Adds reverberation to a buffer in place. The constructor sizes the delay lines for the sample
 * rate, and Process sends each sample through them and blends the result with the dry signal. The
 * lines keep their contents between calls, so a second buffer would start with the first one's
 * tail.
 */
#include "Reverb.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// Delay lengths in samples at 44.1 kHz; mutually prime so the echoes do not pile up.
constexpr int kCombTuning[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassTuning[] = {556, 441, 341, 225};
constexpr double kInputGain = 0.015;
constexpr double kWetGain = 3.0;
constexpr double kAllpassFeedback = 0.5;

// At 22050 Hz a tuning of 1116 becomes 558, keeping the delay time. The minimum of 1 keeps the
// index modulo from dividing by zero.
std::size_t Scaled(int samples, int sampleRate)
{
    return static_cast<std::size_t>(std::max(1L, std::lround(samples * (sampleRate / 44100.0))));
}

} // namespace

Reverb::Reverb(const ReverbSettings& settings, int sampleRate)
    : m_settings(settings), m_sampleRate(sampleRate), m_feedback(0.7 + 0.28 * settings.room), m_damp(0.4 * settings.damp)
{
    for (int tuning : kCombTuning)
        m_combs.push_back(Line{std::vector<double>(Scaled(tuning, sampleRate), 0.0)});
    for (int tuning : kAllpassTuning)
        m_allpasses.push_back(Line{std::vector<double>(Scaled(tuning, sampleRate), 0.0)});
}

void Reverb::Process(std::vector<double>& buffer)
{
    for (double& sample : buffer) {
        const double input = sample * kInputGain;
        double wet = 0.0;
        for (Line& comb : m_combs) {
            const double out = comb.buffer[comb.index];
            // A one-pole low-pass inside the feedback loop, so high frequencies die away faster
            // than low ones.
            comb.store = out * (1.0 - m_damp) + comb.store * m_damp;
            comb.buffer[comb.index] = input + comb.store * m_feedback;
            comb.index = (comb.index + 1) % comb.buffer.size();
            wet += out;
        }
        for (Line& allpass : m_allpasses) {
            const double delayed = allpass.buffer[allpass.index];
            allpass.buffer[allpass.index] = wet + delayed * kAllpassFeedback;
            allpass.index = (allpass.index + 1) % allpass.buffer.size();
            wet = delayed - wet;
        }
        sample = sample * (1.0 - m_settings.mix) + wet * kWetGain * m_settings.mix;
    }
}

double Reverb::TailSeconds() const
{
    // The last comb is the longest because kCombTuning ascends. Each trip multiplies the signal by
    // m_feedback, and 60 dB is a factor of 1000: a room of 0.5 gives 0.84, about 40 trips of 0.037
    // s, or 1.45 s.
    const double longest = static_cast<double>(m_combs.back().buffer.size()) / m_sampleRate;
    return longest * 3.0 / -std::log10(m_feedback);
}

} // namespace soundgen
