#pragma once
// What a reader and a finger need of a screen, measured from the program's dump (labels as drawn,
// buttons' touch areas) and its screenshot (the pixels behind each text): every label at least
// kMinLabelSize and inside its box, the same-sized label boxes of one row at one size, text
// against its background at WCAG's contrast (relative luminance) and touch areas of at least
// kMinTouch. Sizes are of the 720-wide reference canvas.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/backend/PngFile.h"

namespace Readable {

inline constexpr int kMinLabelSize = 20;
// 7 mm on a phone of 360 dp across.
inline constexpr float kMinTouch = 88.0f;
// WCAG: 4.5:1 for text, 3:1 for large text (18 pt, or 14 pt bold: 24 and 18.7 px here).
inline constexpr float kMinContrast = 4.5f;
inline constexpr float kMinContrastLarge = 3.0f;

struct Rgb {
    float r = 0, g = 0, b = 0; // 0..1
};

// WCAG's relative luminance of an sRGB colour and the contrast ratio of two colours (1 to 21).
float RelativeLuminance(Rgb c);
float ContrastRatio(Rgb a, Rgb b);

// The colour behind a text in a box of the picture: the most common colour among the pixels that
// differ clearly from the text's own colour (its glyphs and their smoothed edges left out). The
// text's colour when no pixel differs.
Rgb BackgroundBehind(const Engine::PngFile::Picture& picture, const float box[4], Rgb text);

struct Screen {
    std::string name;
    nlohmann::json dump;
    Engine::PngFile::Picture picture;
};

struct Finding {
    std::string what;
};

// Every fault of one screen, each told with the object's path and the figure measured.
std::vector<Finding> CheckScreen(const Screen& screen);

// The figures of one screen (or several): the smallest label size, the lowest contrast and the
// smallest touch side seen, for notes.
struct Extremes {
    int smallestLabel = 1000;
    float lowestContrast = 100.0f;
    float smallestTouch = 10000.0f;
    std::string smallestLabelAt, lowestContrastAt, smallestTouchAt;
};
void Measure(const Screen& screen, Extremes& extremes);

} // namespace Readable
