#pragma once
// A small RGB picture to draw charts on, written as PNG (uncompressed deflate blocks, so no
// library is needed), with a 3 × 5 pixel font for labels.
#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

class Canvas {
public:
    Canvas(int width, int height, Rgb background);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void Plot(int x, int y, Rgb colour);
    void FillRect(int x0, int y0, int x1, int y1, Rgb colour);
    void Line(int x0, int y0, int x1, int y1, Rgb colour);
    // Upper-case letters, digits and . , - % ( ) / : at `scale` pixels per font pixel.
    void Text(int x, int y, const std::string& text, Rgb colour, int scale = 2);

    bool WritePng(const std::string& path) const;

private:
    int m_width;
    int m_height;
    std::vector<uint8_t> m_pixels;
};
