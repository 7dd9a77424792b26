/*
 * Draws into a buffer of RGB bytes and encodes it as a PNG file. Rectangles, lines and glyphs all
 * end in Plot, which drops pixels outside the picture, so the other drawing methods do no clipping
 * of their own. WritePng puts a filter byte before each row, wraps the rows in a zlib stream and
 * packs the result into chunks with a length and a checksum.
 */
#include "Canvas.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>

namespace {

// Rows top to bottom, three columns each.
const std::map<char, const char*>& Font()
{
    // The entry for 1 reads 010, 110, 010, 010, 111 by rows. Each pattern needs all 15 characters,
    // since Text reads up to index 4 * 3 + 2 = 14 without checking the length.
    static const std::map<char, const char*> font{
        {'0', "111101101101111"}, {'1', "010110010010111"}, {'2', "111001111100111"}, {'3', "111001111001111"},
        {'4', "101101111001001"}, {'5', "111100111001111"}, {'6', "111100111101111"}, {'7', "111001001001001"},
        {'8', "111101111101111"}, {'9', "111101111001111"}, {'A', "010101111101101"}, {'B', "110101110101110"},
        {'C', "011100100100011"}, {'D', "110101101101110"}, {'E', "111100110100111"}, {'F', "111100110100100"},
        {'G', "011100101101011"}, {'H', "101101111101101"}, {'I', "111010010010111"}, {'J', "001001001101010"},
        {'K', "101101110101101"}, {'L', "100100100100111"}, {'M', "101111111101101"}, {'N', "110101101101101"},
        {'O', "010101101101010"}, {'P', "110101110100100"}, {'Q', "010101101110011"}, {'R', "110101110101101"},
        {'S', "011100010001110"}, {'T', "111010010010010"}, {'U', "101101101101111"}, {'V', "101101101101010"},
        {'W', "101101111111101"}, {'X', "101101010101101"}, {'Y', "101101010010010"}, {'Z', "111001010100111"},
        {'.', "000000000000010"}, {',', "000000000010100"}, {'-', "000000111000000"}, {'%', "101001010100101"},
        {'(', "010100100100010"}, {')', "010001001001010"}, {'/', "001001010100100"}, {':', "000010000010000"},
    };
    return font;
}

// The inversion at start and end cancels out between calls, so an earlier result can be passed as
// crc to continue over further bytes.
uint32_t Crc32(const uint8_t* data, std::size_t size, uint32_t crc = 0)
{
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Highest byte first, as PNG and the zlib checksum want it: 0x01020304 becomes 01 02 03 04.
void PutBig32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the data alone while the CRC covers type and data, hence the joined body. The
// type must have at least four characters.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    PutBig32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutBig32(out, Crc32(body.data(), body.size()));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& raw)
{
    // Read as one big-endian number, a zlib header must be a multiple of 31: 0x7801 is 30721 = 31
    // * 991.
    std::vector<uint8_t> out{0x78, 0x01};
    std::size_t at = 0;
    // Runs at least once, so that empty input still gets the final block a deflate stream needs.
    do {
        // A stored block holds its length in 16 bits; 70000 bytes become blocks of 65535 and 4465.
        const std::size_t size = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + size == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<uint8_t>(size));
        out.push_back(static_cast<uint8_t>(size >> 8));
        // The length is followed by its complement as a check, both low byte first, unlike the
        // checksum at the end.
        out.push_back(static_cast<uint8_t>(~size));
        out.push_back(static_cast<uint8_t>(~size >> 8));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
    } while (at < raw.size());
    // Adler-32 over the uncompressed bytes. Both sums stay below 65521, so they fit in the two
    // halves of one 32-bit number.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(out, (b << 16) | a);
    return out;
}

} // namespace

Canvas::Canvas(int width, int height, Rgb background)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width * height * 3))
{
    FillRect(0, 0, width - 1, height - 1, background);
}

void Canvas::Plot(int x, int y, Rgb colour)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    uint8_t* p = &m_pixels[static_cast<std::size_t>((y * m_width + x) * 3)];
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
}

// Both corners are included and may come in either order; equal corners fill one pixel.
void Canvas::FillRect(int x0, int y0, int x1, int y1, Rgb colour)
{
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
        for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
            Plot(x, y, colour);
}

// Bresenham's algorithm, with both ends drawn. From (0,0) to (3,1), dx is 3, dy is -1 and err
// starts at 2; the pixels are (0,0), (1,0), (2,1) and (3,1).
void Canvas::Line(int x0, int y0, int x1, int y1, Rgb colour)
{
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Plot(x0, y0, colour);
        if (x0 == x1 && y0 == y1)
            return;
        // Taken once, before either step changes err, so that both tests see the same value and a
        // diagonal step can pass both.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::Text(int x, int y, const std::string& text, Rgb colour, int scale)
{
    for (char c : text) {
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF.
        const auto it = Font().find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        if (it != Font().end())
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (it->second[row * 3 + col] == '1')
                        FillRect(x + col * scale, y + row * scale, x + col * scale + scale - 1, y + row * scale + scale - 1, colour);
        // Three columns and one of space, also for a character without a glyph, which leaves a
        // gap. At scale 2 this is 8 pixels, which the chart counts on to align its labels.
        x += 4 * scale;
    }
}

bool Canvas::WritePng(const std::string& path) const
{
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBig32(header, static_cast<uint32_t>(m_width));
    PutBig32(header, static_cast<uint32_t>(m_height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, no interlace
    PutChunk(png, "IHDR", header);
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(m_height * (m_width * 3 + 1)));
    for (int y = 0; y < m_height; ++y) {
        raw.push_back(0); // no filter
        const auto row = m_pixels.begin() + static_cast<std::ptrdiff_t>(y * m_width * 3);
        raw.insert(raw.end(), row, row + m_width * 3);
    }
    PutChunk(png, "IDAT", StoredZlib(raw));
    PutChunk(png, "IEND", {});
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A path that cannot be opened leaves the stream failed, so the result is false.
    return static_cast<bool>(out);
}
