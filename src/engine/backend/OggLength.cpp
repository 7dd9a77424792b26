#include "engine/backend/OggLength.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace Engine {
namespace {

std::uint64_t ReadLe(const std::uint8_t* p, int bytes)
{
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

} // namespace

std::optional<double> OggVorbisSeconds(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    // The first page holds the identification header: "OggS", 27 + segments bytes of page
    // header, then "\x01vorbis", version (4), channels (1), rate (4).
    std::uint8_t head[64] = {};
    in.read(reinterpret_cast<char*>(head), sizeof(head));
    if (in.gcount() < 58 || std::memcmp(head, "OggS", 4) != 0)
        return std::nullopt;
    const std::size_t body = 27 + head[26];
    if (body + 16 > sizeof(head) || std::memcmp(head + body, "\x01vorbis", 7) != 0)
        return std::nullopt;
    const std::uint64_t rate = ReadLe(head + body + 12, 4);
    if (rate == 0)
        return std::nullopt;
    // The last page's granule position is the number of samples in the stream.
    in.clear();
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    const std::streamoff tail = std::min<std::streamoff>(size, 65536);
    std::vector<std::uint8_t> end(static_cast<std::size_t>(tail));
    in.seekg(size - tail);
    in.read(reinterpret_cast<char*>(end.data()), tail);
    if (in.gcount() != tail || end.size() < 14)
        return std::nullopt;
    for (std::size_t at = end.size() - 14;; --at) {
        if (std::memcmp(end.data() + at, "OggS", 4) == 0)
            return static_cast<double>(ReadLe(end.data() + at + 6, 8)) / static_cast<double>(rate);
        if (at == 0)
            break;
    }
    return std::nullopt;
}

} // namespace Engine
