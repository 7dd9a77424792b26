// The WAV writer and reader: header fields, sample encoding and all-or-nothing writing.
#include <gtest/gtest.h>

#include <cstring>

#include "SoundgenTestUtil.h"
#include "Wav.h"

namespace soundgen {
namespace {

// Checks the WAV code at byte level and on disk. EncodeWav's output is read back with small
// little-endian readers at the fixed offsets of a 44-byte header, and then through DecodeWav, so a
// mistake shared by writer and reader still shows. Damaged copies of a good file must raise
// WavError, and WriteWav is tried over an existing file and in a missing folder. The readers do no
// bounds checks, so a test must settle the size first.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    // The top byte is widened to unsigned before the shift; as a plain int, a value of 0x80 or
    // more would be shifted into the sign bit.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) { return std::uint16_t(b[at] | b[at + 1] << 8); }
bool Tag(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) { return std::memcmp(&b[at], tag, 4) == 0; }

TEST(SoundgenWav, HeaderDescribesMono16BitPcm)
{
    for (int rate : {44100, 22050}) {
        const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768};
        const auto b = EncodeWav(rate, samples);
        // 12 bytes of RIFF header, 24 of format chunk, 8 of data chunk header, then 2 per sample:
        // 54 here. It is fatal because the reads below would run past a shorter buffer.
        ASSERT_EQ(b.size(), 44u + 2 * samples.size());
        EXPECT_TRUE(Tag(b, 0, "RIFF"));
        // The RIFF size leaves out the tag and the size field themselves: 54 - 8 = 46.
        EXPECT_EQ(U32(b, 4), b.size() - 8);
        EXPECT_TRUE(Tag(b, 8, "WAVE"));
        EXPECT_TRUE(Tag(b, 12, "fmt "));
        EXPECT_EQ(U32(b, 16), 16u);
        EXPECT_EQ(U16(b, 20), 1u);              // PCM
        EXPECT_EQ(U16(b, 22), 1u);              // mono
        EXPECT_EQ(U32(b, 24), std::uint32_t(rate));
        // Bytes per second: one channel of 2 bytes per sample.
        EXPECT_EQ(U32(b, 28), std::uint32_t(rate * 2));
        EXPECT_EQ(U16(b, 32), 2u);              // block align
        EXPECT_EQ(U16(b, 34), 16u);             // bits
        EXPECT_TRUE(Tag(b, 36, "data"));
        EXPECT_EQ(U32(b, 40), 2 * samples.size());
        // Little-endian samples.
        EXPECT_EQ(U16(b, 44 + 2 * 2), 0xFFFFu);
        EXPECT_EQ(U16(b, 44 + 3 * 2), 0x7FFFu);
        EXPECT_EQ(U16(b, 44 + 4 * 2), 0x8000u);

        const WavData back = DecodeWav(b);
        EXPECT_EQ(back.sampleRate, rate);
        EXPECT_EQ(back.channels, 1);
        EXPECT_EQ(back.samples, samples);
    }
}

TEST(SoundgenWav, SamplesRoundAndStayInRange)
{
    const std::vector<double> in = {0.0, 1.0, -1.0, 2.5, -7.0, 0.5, -0.5, 1.0 / 32767.0 * 0.49};
    // The scale is 32767, so -1.0 gives -32767, and -32768 is reached only by clamping. Halves
    // round away from zero: 0.5 * 32767 = 16383.5 becomes 16384. Just under half a step becomes 0.
    const std::vector<std::int16_t> expected = {0, 32767, -32767, 32767, -32768, 16384, -16384, 0};
    EXPECT_EQ(ToPcm16(in), expected);
}

TEST(SoundgenWav, DecodeRejectsWhatItCannotRead)
{
    std::vector<std::uint8_t> good = EncodeWav(44100, {1, 2, 3});
    EXPECT_THROW(DecodeWav({}), WavError);
    std::vector<std::uint8_t> notRiff = good;
    notRiff[0] = 'X';
    EXPECT_THROW(DecodeWav(notRiff), WavError);
    std::vector<std::uint8_t> eightBit = good;
    // Byte 34 is the low byte of the bits-per-sample field, so the header now says 8 instead of
    // 16.
    eightBit[34] = 8;
    EXPECT_THROW(DecodeWav(eightBit), WavError);
    // The header still promises 6 bytes of samples, but 4 are left.
    std::vector<std::uint8_t> cut(good.begin(), good.end() - 2); // data chunk claims more than there is
    EXPECT_THROW(DecodeWav(cut), WavError);
}

TEST(SoundgenWav, WriteReplacesTheFileWhole)
{
    const test::ScratchDir dir("wav_write");
    const auto file = dir / "out.wav";
    WriteWav(file, 44100, {5, 6});
    WriteWav(file, 22050, {7, 8, 9});
    const WavData back = ReadWav(file);
    EXPECT_EQ(back.sampleRate, 22050);
    EXPECT_EQ(back.samples, (std::vector<std::int16_t>{7, 8, 9}));
    // The part file must be gone after a successful write, leaving only the finished file.
    EXPECT_FALSE(std::filesystem::exists(dir / "out.wav.part"));
    // A folder that does not exist: an error, and nothing is left behind.
    EXPECT_THROW(WriteWav(dir / "missing" / "out.wav", 44100, {1}), WavError);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

} // namespace
} // namespace soundgen
