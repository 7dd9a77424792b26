/*
 * Synthesizes a note sample by sample and adds it to the shared mix, so overlapping notes sum. For
 * each sample the swept pitch, bent by vibrato, drives one oscillator or a detuned pair, whose
 * output is filtered and then scaled by the envelope.
 */
#include "Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Envelope.h"
#include "Filter.h"
#include "Oscillator.h"
#include "Pitch.h"

namespace soundgen {

namespace {

constexpr int kFilterUpdate = 16; // samples between coefficient updates of a gliding filter

} // namespace

double SweptFrequency(const ScheduledNote& note, double t)
{
    if (!note.sweep)
        return note.hz;
    const Sweep& sweep = *note.sweep;
    // Also catches a sweep time of 0, before the division below.
    if (t >= sweep.time)
        return sweep.toHz;
    const double x = t / sweep.time;
    if (sweep.curve == SweepCurve::LINEAR)
        return note.hz + (sweep.toHz - note.hz) * x;
    // Equal times cover equal musical intervals: from 200 to 800 Hz, the halfway point is 400 Hz.
    // Both frequencies must be positive.
    return note.hz * std::pow(sweep.toHz / note.hz, x);
}

void RenderNote(const Instrument& instrument, const ScheduledNote& note, int sampleRate, std::uint64_t seed,
                std::vector<double>& mix)
{
    const Envelope envelope(instrument.envelope, note.gate);
    const auto first = static_cast<std::size_t>(std::llround(note.start * sampleRate));
    const auto count = static_cast<std::size_t>(std::ceil(envelope.Length() * sampleRate));
    Oscillator oscA(instrument, sampleRate, seed);
    // The changed seed gives the second oscillator a different random sequence from the first.
    Oscillator oscB(instrument, sampleRate, seed ^ 0x5bd1e995u);
    const bool detuned = instrument.detune > 0.0;
    // Half the detune goes up and half down, so 10 cents puts the pair 5 cents either side of the
    // note and its centre stays in tune.
    const double spreadUp = std::pow(2.0, 0.5 * instrument.detune / 1200.0);
    const FilterSettings& fs = instrument.filter;
    Biquad filter;
    filter.Set(fs.type, fs.cutoff, fs.q, sampleRate);
    const double amplitude = note.velocity * instrument.gain;
    const double twoPi = 2.0 * std::numbers::pi;

    // The second test cuts the note off at the end of the mix, which happens when a one-shot has a
    // fixed length.
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        double hz = SweptFrequency(note, t);
        if (instrument.vibratoDepth > 0.0)
            hz = ShiftCents(hz, instrument.vibratoDepth * std::sin(twoPi * instrument.vibratoRate * t));
        double x = detuned ? 0.5 * (oscA.Next(hz * spreadUp, t) + oscB.Next(hz / spreadUp, t)) : oscA.Next(hz, t);
        // Recomputing coefficients is costly, so the cutoff moves in steps of 16 samples. It
        // glides by ratio and reaches cutoffEnd as the envelope ends.
        if (fs.cutoffEnd && i % kFilterUpdate == 0) {
            const double cutoff = fs.cutoff * std::pow(*fs.cutoffEnd / fs.cutoff, std::min(1.0, t / envelope.Length()));
            filter.Set(fs.type, cutoff, fs.q, sampleRate);
        }
        x = filter.Process(x);
        mix[first + i] += amplitude * envelope.At(t) * x;
    }
}

} // namespace soundgen
