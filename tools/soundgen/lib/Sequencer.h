#pragma once
// Turns a recipe's tracks (notes, lines and chord patterns, with their offsets and repeats) into
// one list of notes in seconds.
#include <cstddef>
#include <optional>
#include <vector>

#include "Recipe.h"

namespace soundgen {

struct ScheduledNote {
    std::size_t instrument = 0;
    double start = 0.0; // seconds
    double gate = 0.0;  // seconds held before the release begins
    double hz = 440.0;
    double velocity = 1.0;
    std::optional<Sweep> sweep;
};

std::vector<ScheduledNote> Sequence(const Recipe& recipe);

// Where the last note's release ends, in seconds.
double SequenceEnd(const Recipe& recipe, const std::vector<ScheduledNote>& notes);

} // namespace soundgen
