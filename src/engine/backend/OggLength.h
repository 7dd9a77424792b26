#pragma once
// The length of an Ogg Vorbis file read from its pages, without decoding it: the last page's
// sample position over the rate in the stream's first header. No SDL in here.
#include <filesystem>
#include <optional>

namespace Engine {

// Seconds; none when the file is not a readable Ogg Vorbis stream.
std::optional<double> OggVorbisSeconds(const std::filesystem::path& file);

} // namespace Engine
