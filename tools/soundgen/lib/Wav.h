#pragma once
// WAV files: 16-bit PCM, mono. Writing is all or nothing: the file appears complete under its name
// or not at all.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace soundgen {

class WavError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WavData {
    int sampleRate = 44100;
    int channels = 1;
    int bitsPerSample = 16;
    std::vector<std::int16_t> samples;
    double Seconds() const { return static_cast<double>(samples.size()) / (sampleRate * channels); }
};

// Samples in [-1, 1] to 16-bit values (rounded, out-of-range values held at the ends).
std::vector<std::int16_t> ToPcm16(const std::vector<double>& samples);

std::vector<std::uint8_t> EncodeWav(int sampleRate, const std::vector<std::int16_t>& samples);
WavData DecodeWav(const std::vector<std::uint8_t>& bytes);

void WriteWav(const std::filesystem::path& file, int sampleRate, const std::vector<std::int16_t>& samples);
// Writes the bytes under a temporary name and then renames it to `file` (WavError when either fails).
void WriteFileWhole(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
WavData ReadWav(const std::filesystem::path& file);

} // namespace soundgen
