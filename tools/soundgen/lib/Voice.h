#pragma once
// Renders one note of one instrument (oscillator, pitch sweep, vibrato, filter, envelope) and adds
// it into a mix buffer.
#include <cstdint>
#include <vector>

#include "Recipe.h"
#include "Sequencer.h"

namespace soundgen {

void RenderNote(const Instrument& instrument, const ScheduledNote& note, int sampleRate, std::uint64_t seed,
                std::vector<double>& mix);

// The frequency of a note t seconds after its start, before vibrato.
double SweptFrequency(const ScheduledNote& note, double t);

} // namespace soundgen
