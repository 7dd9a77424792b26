/*
 * Measures a sound in two passes. Analyze first scales the samples while gathering peak, energy
 * and zero crossings, then has PowerSpectrum add up windowed frames through Fft and derives the
 * frequency figures from the bins. BandSimilarity works on the band shares of two finished
 * results.
 */
#include "Analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace soundgen {

namespace {

// Fft needs a power of two. At 44,100 Hz this length puts the bins about 10.8 Hz apart.
constexpr std::size_t kFrame = 4096;
constexpr double kLowestBand = 31.25; // Hz, lower edge of the first octave band
constexpr int kBandCount = 10;

// Transforms in place and without scaling; the size must be a power of two.
void Fft(std::vector<std::complex<double>>& a)
{
    const std::size_t n = a.size();
    // Puts elements in bit-reversed order, with j as the reversed i: for n = 8, index 1 swaps with
    // 4. The i < j test prevents a second swap from undoing the first.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    // Joins neighbouring transforms of half the length into one of length len, until a single one
    // spans the whole array.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// Silence would give minus infinity, so it is reported as -200 dB.
double ToDb(double ratio) { return ratio > 0.0 ? 20.0 * std::log10(ratio) : -200.0; }

// Power spectrum summed over Hann-windowed frames that overlap by half.
std::vector<double> PowerSpectrum(const std::vector<double>& x)
{
    std::vector<double> power(kFrame / 2 + 1, 0.0);
    std::vector<std::complex<double>> frame(kFrame);
    for (std::size_t start = 0; start < x.size(); start += kFrame / 2) {
        for (std::size_t i = 0; i < kFrame; ++i) {
            const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / kFrame);
            frame[i] = start + i < x.size() ? x[start + i] * window : 0.0;
        }
        Fft(frame);
        for (std::size_t k = 0; k < power.size(); ++k)
            power[k] += std::norm(frame[k]);
        // Stops once a frame reaches the end, since the next would hold only samples already
        // covered. 5,000 samples take two frames, the second padded with zeros.
        if (start + kFrame >= x.size())
            break;
    }
    return power;
}

} // namespace

SoundStats Analyze(const WavData& wav)
{
    SoundStats stats;
    stats.seconds = wav.Seconds();
    if (wav.samples.empty())
        return stats;
    std::vector<double> x;
    x.reserve(wav.samples.size());
    double peak = 0.0, energy = 0.0;
    std::size_t crossings = 0;
    for (std::size_t i = 0; i < wav.samples.size(); ++i) {
        const double v = wav.samples[i] / 32767.0;
        peak = std::max(peak, std::abs(v));
        energy += v * v;
        // Zero counts as positive, so 5, 0, 5 has no crossing and -5, 0 has one.
        if (i > 0 && (wav.samples[i - 1] < 0) != (wav.samples[i] < 0))
            ++crossings;
        x.push_back(v);
    }
    stats.peakDb = ToDb(peak);
    stats.rmsDb = ToDb(std::sqrt(energy / static_cast<double>(x.size())));
    stats.zeroCrossingRate = static_cast<double>(crossings) / stats.seconds;

    const std::vector<double> power = PowerSpectrum(x);
    const double binHz = static_cast<double>(wav.sampleRate) / kFrame;
    double total = 0.0, weighted = 0.0, best = -1.0;
    stats.bands.assign(kBandCount, 0.0);
    // Bin 0 is the constant offset and stays out of all spectrum figures.
    for (std::size_t k = 1; k < power.size(); ++k) {
        const double hz = static_cast<double>(k) * binHz;
        total += power[k];
        weighted += power[k] * hz;
        if (power[k] > best) {
            best = power[k];
            stats.dominantHz = hz;
        }
        // 440 Hz is 3.8 octaves above 31.25 Hz and lands in band 3. Frequencies below the first
        // edge join band 0, those past the last band join band 9.
        const int band = hz < kLowestBand ? 0 : std::min(kBandCount - 1, static_cast<int>(std::log2(hz / kLowestBand)));
        stats.bands[static_cast<std::size_t>(band)] += power[k];
    }
    // For a silent sound the centroid and the bands stay 0 instead of becoming NaN.
    if (total > 0.0) {
        stats.centroidHz = weighted / total;
        for (double& band : stats.bands)
            band /= total;
    }
    return stats;
}

double BandSimilarity(const SoundStats& a, const SoundStats& b)
{
    double dot = 0.0, na = 0.0, nb = 0.0;
    for (std::size_t i = 0; i < std::min(a.bands.size(), b.bands.size()); ++i) {
        dot += a.bands[i] * b.bands[i];
        na += a.bands[i] * a.bands[i];
        nb += b.bands[i] * b.bands[i];
    }
    // A profile without energy has no direction to compare, so the result is 0.
    return na > 0.0 && nb > 0.0 ? dot / std::sqrt(na * nb) : 0.0;
}

} // namespace soundgen
