/*
 * Converts between samples and WAV bytes in memory, and moves those bytes to and from disk.
 * Writing runs from rounded 16-bit samples through a fixed 44-byte header plus data to a temporary
 * file that is renamed into place. Reading loads the whole file and walks its chunks until the
 * first data chunk. Numbers are put together byte by byte, low byte first, so the result doesn't
 * depend on the host's byte order. Failures are reported as WavError.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace soundgen {

namespace {

constexpr std::size_t kHeaderSize = 44;

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// Does no bounds check: the caller must know that four bytes exist at the offset. Each byte is
// widened before its shift, so a high top byte can't run into the sign bit of an int.
std::uint32_t GetU32(const std::vector<std::uint8_t>& in, std::size_t at)
{
    return std::uint32_t(in[at]) | std::uint32_t(in[at + 1]) << 8 | std::uint32_t(in[at + 2]) << 16 |
           std::uint32_t(in[at + 3]) << 24;
}

std::uint16_t GetU16(const std::vector<std::uint8_t>& in, std::size_t at)
{
    return static_cast<std::uint16_t>(in[at] | in[at + 1] << 8);
}

// The length test comes first, so input that is too short gives false instead of a read past the
// end.
bool TagAt(const std::vector<std::uint8_t>& in, std::size_t at, const char* tag)
{
    return at + 4 <= in.size() && std::memcmp(in.data() + at, tag, 4) == 0;
}

} // namespace

std::vector<std::int16_t> ToPcm16(const std::vector<double>& samples)
{
    std::vector<std::int16_t> pcm;
    pcm.reserve(samples.size());
    // Clamping precedes the narrowing cast, which would otherwise wrap loud samples to the
    // opposite sign. 1.0 gives 32767, -1.0 gives -32767 and 0.5 gives 16384.
    for (double x : samples)
        pcm.push_back(static_cast<std::int16_t>(std::clamp(std::lround(x * 32767.0), -32768L, 32767L)));
    return pcm;
}

std::vector<std::uint8_t> EncodeWav(int sampleRate, const std::vector<std::int16_t>& samples)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(kHeaderSize + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36. With 100 samples the data
    // is 200 bytes, this field 236 and the file 244.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);                                   // fmt chunk size
    PutU16(out, 1);                                    // PCM
    PutU16(out, 1);                                    // mono
    PutU32(out, static_cast<std::uint32_t>(sampleRate));
    PutU32(out, static_cast<std::uint32_t>(sampleRate) * 2); // bytes per second
    PutU16(out, 2);                                    // bytes per frame
    PutU16(out, 16);                                   // bits per sample
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (std::int16_t s : samples)
        PutU16(out, static_cast<std::uint16_t>(s));
    return out;
}

WavData DecodeWav(const std::vector<std::uint8_t>& bytes)
{
    if (!TagAt(bytes, 0, "RIFF") || !TagAt(bytes, 8, "WAVE"))
        throw WavError("not a RIFF WAVE file");
    WavData wav;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = GetU32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Checked before any body byte is read, so the unchecked reads below stay inside the
        // buffer.
        if (body + size > bytes.size())
            throw WavError("a chunk runs past the end of the file");
        if (TagAt(bytes, at, "fmt ")) {
            if (size < 16 || GetU16(bytes, body) != 1)
                throw WavError("not PCM");
            wav.channels = GetU16(bytes, body + 2);
            wav.sampleRate = static_cast<int>(GetU32(bytes, body + 4));
            wav.bitsPerSample = GetU16(bytes, body + 14);
            if (wav.bitsPerSample != 16 || wav.channels < 1)
                throw WavError("only 16-bit PCM is read");
            haveFormat = true;
        } else if (TagAt(bytes, at, "data")) {
            if (!haveFormat)
                throw WavError("data before format");
            // An odd last byte is dropped: size 5 yields two samples. Several channels stay
            // interleaved.
            for (std::size_t i = 0; i + 1 < size; i += 2)
                wav.samples.push_back(static_cast<std::int16_t>(GetU16(bytes, body + i)));
            return wav;
        }
        // Chunks start on even offsets, so an odd size is followed by one pad byte: a 5-byte body
        // advances 6.
        at = body + size + (size & 1);
    }
    throw WavError("no data chunk");
}

void WriteFileWhole(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
{
    std::filesystem::path part = file;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings out errors in buffered writes before the state is tested.
        out.flush();
        if (!out) {
            out.close();
            // The error_code overload keeps a failed cleanup from throwing in place of the
            // WavError.
            std::error_code ignored;
            std::filesystem::remove(part, ignored);
            throw WavError("cannot write " + part.string());
        }
    }
    std::error_code ec;
    std::filesystem::rename(part, file, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(part, ignored);
        throw WavError("cannot replace " + file.string() + ": " + ec.message());
    }
}

void WriteWav(const std::filesystem::path& file, int sampleRate, const std::vector<std::int16_t>& samples)
{
    WriteFileWhole(file, EncodeWav(sampleRate, samples));
}

WavData ReadWav(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw WavError("cannot read " + file.string());
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodeWav(bytes);
}

} // namespace soundgen
