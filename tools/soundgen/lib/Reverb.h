#pragma once
// A small room: eight damped comb filters in parallel feeding four allpass filters in series
// (a classic artificial-room layout), mono.
#include <vector>

#include "Recipe.h"

namespace soundgen {

class Reverb {
public:
    Reverb(const ReverbSettings& settings, int sampleRate);

    void Process(std::vector<double>& buffer);
    // How long the reverberation takes to fall by 60 dB after the input stops.
    double TailSeconds() const;

private:
    struct Line {
        std::vector<double> buffer;
        std::size_t index = 0;
        double store = 0.0; // comb damping state
    };
    ReverbSettings m_settings;
    int m_sampleRate;
    double m_feedback;
    double m_damp;
    std::vector<Line> m_combs;
    std::vector<Line> m_allpasses;
};

} // namespace soundgen
