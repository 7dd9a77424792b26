/*
 * Encodes mono samples to Ogg Vorbis in memory, then hands the finished bytes to the file writer.
 * Samples enter libvorbis in chunks, come back as packets, and are gathered into pages that are
 * appended to the output. The order is fixed: headers, audio, the end mark, then a last flush.
 */
#include "OggVorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

#include "Wav.h"

namespace soundgen {
namespace {

void AppendPage(std::vector<std::uint8_t>& out, const ogg_page& page)
{
    // A page only points into the stream's own buffers, which later calls reuse, so its bytes are
    // copied at once.
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// The encoder's state, released in every case.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Set once everything besides info is initialised; if encoder setup fails before that, the
    // destructor clears info alone.
    bool dspReady = false;

    Encoder() { vorbis_info_init(&info); }
    ~Encoder()
    {
        // Released in reverse order of setup, with info last because the dsp state refers to it.
        if (dspReady) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
            vorbis_comment_clear(&comment);
        }
        vorbis_info_clear(&info);
    }

    // Moves the blocks analysed so far into pages.
    void Drain(std::vector<std::uint8_t>& out)
    {
        ogg_packet packet;
        ogg_page page;
        // One block may yield no packet or several, and pageout gives a page only when enough data
        // has gathered. What is left stays in the stream for the next call or the final flush.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is taken here, since the bitrate manager hands them out below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page))
                    AppendPage(out, page);
            }
        }
    }
};

} // namespace

std::vector<std::uint8_t> EncodeOggVorbis(int sampleRate, const std::vector<double>& samples, float quality)
{
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, 1, sampleRate, std::clamp(quality, -0.1f, 1.0f)) != 0)
        throw OggError("the Vorbis encoder does not take " + std::to_string(sampleRate) + " Hz");
    vorbis_comment_init(&e.comment);
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, 1);
    e.dspReady = true;

    std::vector<std::uint8_t> out;
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &id);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    // Flush forces out a part-filled page, where pageout would wait for more.
    while (ogg_stream_flush(&e.stream, &page))
        AppendPage(out, page); // the headers on pages of their own, as players expect

    constexpr std::size_t kChunk = 4096;
    // 10,000 samples go in as 4096, 4096 and 1808; draining after each chunk keeps the encoder
    // from buffering the whole sound.
    for (std::size_t at = 0; at < samples.size(); at += kChunk) {
        const std::size_t n = std::min(kChunk, samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
        for (std::size_t i = 0; i < n; ++i)
            buffer[0][i] = static_cast<float>(std::clamp(samples[at + i], -1.0, 1.0));
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
        e.Drain(out);
    }
    // Without this the encoder would hold back the last samples, waiting for more. Empty input
    // skips the loop but still ends its stream here.
    vorbis_analysis_wrote(&e.dsp, 0); // the end of the stream
    e.Drain(out);
    while (ogg_stream_flush(&e.stream, &page))
        AppendPage(out, page);
    return out;
}

void WriteOggVorbis(const std::filesystem::path& file, int sampleRate, const std::vector<double>& samples)
{
    WriteFileWhole(file, EncodeOggVorbis(sampleRate, samples));
}

} // namespace soundgen
