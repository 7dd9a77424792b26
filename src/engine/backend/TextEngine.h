#pragma once
// Text layout over SDL_ttf with HarfBuzz, FriBidi for bidirectional text and font fallback by
// glyph coverage. Font resources ("GodoB", "Pridi-Regular") come from assets/fonts.json as
// chains of installed font files; each run of text takes the first font of the chain that has
// its glyphs, with the script and direction HarfBuzz needs (Arabic right to left with its digits
// left to right, Thai marks stacked). Layouts and run measurements are cached. No SDL in here.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector3.h"

namespace Engine {

enum class TextAnchor : int {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

struct TextRequest {
    std::string text;
    std::string font;
    int pixelSize = 24;
    // Wrapping width and box height in pixels; 0 means unbounded (one line per paragraph).
    float boxWidth = 0.0f;
    float boxHeight = 0.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;
    float lineSpacing = 1.0f;
    // The language of the text ("ja", "zh-Hans"): fonts that serve several languages with one
    // script draw its forms. Empty: the font's default faces.
    std::string language;
};

// One shaped piece of a line: one font, script, direction and colour.
struct TextRun {
    std::string text;   // UTF-8, logical order
    int face = -1;      // font face of the engine
    std::string script; // ISO 15924 ("Latn", "Arab", "Thai", "Hang", "Hani", ...)
    bool rtl = false;
    bool colored = false;
    Color color;
    float x = 0.0f;     // left edge from the box's left, pixels
    float y = 0.0f;     // top edge from the box's top, pixels
    float width = 0.0f;
    int level = 0;      // bidi embedding level
};

struct TextLine {
    std::vector<TextRun> runs; // visual order, left to right
    float width = 0.0f;
    float y = 0.0f;
    // Of a right-to-left paragraph: left and right alignment are mirrored (its start is the right).
    bool rightToLeft = false;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0.0f;  // widest line
    float height = 0.0f; // all lines
    float lineHeight = 0.0f;
    int pixelSize = 0;
    // Characters no font of the chain provides (drawn as missing-glyph boxes).
    int missingGlyphs = 0;
    // Words wider than the box that had to be split across lines.
    int brokenWords = 0;
};

class TextEngine {
public:
    static TextEngine& Instance();

    // Starts SDL_ttf and reads the font resources (resource "fonts"). False when SDL_ttf fails.
    bool Init();
    void Shutdown();
    bool IsReady() const;

    bool HasFont(std::string_view name);
    // Null for an unknown font (logged once with its name) or before Init.
    std::shared_ptr<const TextLayout> Layout(const TextRequest& request);
    // Lays out without the layout cache (benchmarks compare both).
    std::shared_ptr<const TextLayout> LayoutUncached(const TextRequest& request);

    // For the backend: the TTF_Font of a face at a size, with script and direction applied.
    void* PrepareFont(int face, int pixelSize, const std::string& script, bool rtl);

    // The file and face index a run's face stands for ("NotoSansCJK-Bold.ttc#0"), for logs and checks.
    std::string DescribeFace(int face) const;
    // How many font faces are open (one per face, whatever the sizes), for checks of the bound.
    std::size_t GetOpenFontCount() const;

    void ClearCaches();
    // Reads the font table again (files that were missing may be there now) and lays texts out anew.
    void ReloadFonts();

    struct Impl;

private:
    TextEngine();
    ~TextEngine();
    std::unique_ptr<Impl> m_impl;
};

} // namespace Engine
