#include "Limiter.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace soundgen {

namespace {

constexpr double kLookahead = 0.005; // seconds

} // namespace

double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

double PeakOf(const std::vector<double>& buffer)
{
    double peak = 0.0;
    for (double x : buffer)
        peak = std::max(peak, std::abs(x));
    return peak;
}

void Limit(std::vector<double>& buffer, const LimiterSettings& settings, int sampleRate)
{
    const double threshold = PeakOf(buffer) * DbToGain(settings.threshold);
    if (threshold <= 0.0 || buffer.empty())
        return;
    const std::size_t n = buffer.size();
    const std::size_t window = std::max<std::size_t>(1, static_cast<std::size_t>(kLookahead * sampleRate));
    // The gain each sample needs on its own.
    std::vector<double> need(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double a = std::abs(buffer[i]);
        need[i] = a > threshold ? threshold / a : 1.0;
    }
    // The least gain needed over the coming window (a sliding minimum), then a slow recovery.
    std::vector<double> held(n);
    std::deque<std::size_t> mins;
    double recovering = 1.0;
    const double release = 1.0 - std::exp(-1.0 / (settings.release * sampleRate));
    for (std::size_t i = 0, next = 0; i < n; ++i) {
        for (; next < n && next <= i + window; ++next) {
            while (!mins.empty() && need[mins.back()] >= need[next])
                mins.pop_back();
            mins.push_back(next);
        }
        while (mins.front() < i)
            mins.pop_front();
        recovering = std::min(need[mins.front()], recovering + (1.0 - recovering) * release);
        held[i] = recovering;
    }
    // Averaging over the window smooths the fall; every value averaged at a peak already saw that
    // peak in its window, so the average still holds the peak at the threshold.
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += held[i];
        if (i >= window)
            sum -= held[i - window];
        const double count = static_cast<double>(std::min(i + 1, window));
        buffer[i] *= std::min(1.0, sum / count);
    }
}

double Normalize(std::vector<double>& buffer, double peakDb)
{
    const double peak = PeakOf(buffer);
    if (peak <= 0.0)
        return 0.0;
    const double factor = DbToGain(peakDb) / peak;
    for (double& x : buffer)
        x *= factor;
    return factor;
}

} // namespace soundgen
