#pragma once
// Numbers to judge a rendered sound by when it cannot be heard: level, length, brightness and
// where its energy sits in the spectrum.
#include <cstdint>
#include <vector>

#include "Wav.h"

namespace soundgen {

struct SoundStats {
    double seconds = 0.0;
    double peakDb = -200.0;       // dBFS, full scale 32767
    double rmsDb = -200.0;        // dBFS over the whole sound
    double zeroCrossingRate = 0.0; // crossings per second
    double dominantHz = 0.0;      // the strongest frequency of the averaged spectrum
    double centroidHz = 0.0;      // the spectrum's centre of mass
    std::vector<double> bands;    // energy share per octave band from 31 Hz up, summing to 1
};

SoundStats Analyze(const WavData& wav);

// How alike two sounds' spectra are: the cosine of their band profiles (1 means the same shape).
double BandSimilarity(const SoundStats& a, const SoundStats& b);

} // namespace soundgen
