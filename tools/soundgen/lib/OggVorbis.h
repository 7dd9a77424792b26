#pragma once
// Ogg Vorbis files (mono, variable bit rate) for sounds that are streamed from disk while they
// play, such as the music: a tenth of the size of the PCM and decoded a block at a time. The
// encoding is the same on every run (fixed stream serial), and writing is all or nothing.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace soundgen {

class OggError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Samples in [-1, 1]; quality from -0.1 (smallest) to 1 (best).
std::vector<std::uint8_t> EncodeOggVorbis(int sampleRate, const std::vector<double>& samples, float quality = 0.4f);
void WriteOggVorbis(const std::filesystem::path& file, int sampleRate, const std::vector<double>& samples);

} // namespace soundgen
