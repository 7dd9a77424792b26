/*
 * Encode packs up to three bytes into a 24-bit chunk and cuts it into four 6-bit letters; Decode
 * does the reverse. Decoding is strict: a character outside the alphabet, white space included, or
 * padding in the wrong place gives no result at all.
 */
#include "util/Base64.h"

namespace Util::Base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

std::string Encode(std::span<const uint8_t> bytes)
{
    std::string text;
    // Four letters for each started group of three bytes: 4 bytes need (4 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        uint32_t chunk = static_cast<uint32_t>(bytes[i]) << 16;
        if (n > 1)
            chunk |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        if (n > 2)
            chunk |= bytes[i + 2];
        // n bytes fill n + 1 letters and the rest is padding: the single byte 0x4D becomes "TQ==".
        for (std::size_t k = 0; k < 4; ++k)
            text += k <= n ? kAlphabet[(chunk >> (18 - 6 * k)) & 63] : '=';
    }
    return text;
}

std::optional<std::vector<uint8_t>> Decode(std::string_view text)
{
    // Empty text passes and decodes to an empty vector.
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        uint32_t chunk = 0;
        int padding = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Padding counts only in the last two places of the last group. The shift keeps the
            // earlier letters at their positions in the chunk.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                ++padding;
                chunk <<= 6;
                continue;
            }
            const int value = ValueOf(c);
            // A letter after padding is refused too, as in "TQ=A".
            if (value < 0 || padding > 0)
                return std::nullopt;
            chunk = (chunk << 6) | static_cast<uint32_t>(value);
        }
        bytes.push_back(static_cast<uint8_t>(chunk >> 16));
        // Two padding signs leave one byte and one leaves two, so "TQ==" gives back 0x4D alone.
        if (padding < 2)
            bytes.push_back(static_cast<uint8_t>(chunk >> 8));
        if (padding < 1)
            bytes.push_back(static_cast<uint8_t>(chunk));
    }
    return bytes;
}

} // namespace Util::Base64
