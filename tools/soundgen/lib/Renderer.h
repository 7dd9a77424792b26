#pragma once
// Renders a whole recipe: every note into one mix, then echo, reverb and the limiter, then the
// level. A one-shot ends where its sound has died away; a loop is exactly its length long and its
// end runs on into its start (tails that pass the end are heard at the start).
#include <vector>

#include "Recipe.h"

namespace soundgen {

struct Rendered {
    int sampleRate = 44100;
    std::vector<double> samples; // mono, within [-1, 1]
    double Seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

Rendered Render(const Recipe& recipe);

} // namespace soundgen
