// The Ogg Vorbis writer: the stream decodes to the same number of samples and close to the same
// sound, comes out byte for byte the same on every run, and is written whole or not at all.
#include <gtest/gtest.h>

#include <vorbis/vorbisfile.h>

#include <cmath>

#include "OggVorbis.h"
#include "SoundgenTestUtil.h"

namespace soundgen {
namespace {

std::vector<double> Tone(int rate, double seconds, double hz)
{
    std::vector<double> s(static_cast<std::size_t>(rate * seconds));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = 0.5 * std::sin(2.0 * M_PI * hz * static_cast<double>(i) / rate);
    return s;
}

// Every sample of the file, decoded.
std::vector<float> Decode(const std::filesystem::path& file, int& rate)
{
    OggVorbis_File vf;
    std::vector<float> out;
    if (ov_fopen(file.c_str(), &vf) != 0)
        return out;
    rate = static_cast<int>(ov_info(&vf, -1)->rate);
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n <= 0)
            break;
        out.insert(out.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&vf);
    return out;
}

TEST(SoundgenOggVorbis, DecodesToTheSameLengthAndCloseToTheSameSound)
{
    test::ScratchDir dir("ogg");
    for (int rate : {22050, 44100}) {
        const std::vector<double> tone = Tone(rate, 1.3, 440.0);
        const auto file = dir / ("tone" + std::to_string(rate) + ".ogg");
        WriteOggVorbis(file, rate, tone);
        int decodedRate = 0;
        const std::vector<float> decoded = Decode(file, decodedRate);
        EXPECT_EQ(decodedRate, rate);
        ASSERT_EQ(decoded.size(), tone.size());
        double error = 0.0, signal = 0.0;
        for (std::size_t i = 0; i < tone.size(); ++i) {
            error += (decoded[i] - tone[i]) * (decoded[i] - tone[i]);
            signal += tone[i] * tone[i];
        }
        EXPECT_LT(std::sqrt(error / signal), 0.05) << rate << " Hz";
        EXPECT_LT(test::ReadBytes(file).size(), tone.size() * 2 / 5) << "far smaller than 16-bit PCM";
    }
}

TEST(SoundgenOggVorbis, SameBytesOnEveryRunAndNoPartialFile)
{
    const std::vector<double> tone = Tone(22050, 0.5, 660.0);
    EXPECT_EQ(EncodeOggVorbis(22050, tone), EncodeOggVorbis(22050, tone));
    test::ScratchDir dir("ogg_fail");
    EXPECT_THROW(WriteOggVorbis(dir / "missing" / "x.ogg", 22050, tone), std::exception);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing" / "x.ogg.part"));
}

} // namespace
} // namespace soundgen
