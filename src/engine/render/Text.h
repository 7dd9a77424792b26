#pragma once
// A UI text: font resource, size (reference pixels), colour, alignment in its rect, rich-text
// colour tags, wrapping to the rect's width. Laid out at the pixel size it is drawn at.
#include <string>

#include "engine/backend/TextEngine.h"
#include "engine/render/Graphic.h"

namespace Engine {

class Text : public Graphic {
public:
    std::string m_text;
    // The font the text is designed in; the language shown may draw it in another
    // (SetLanguageFont: Thai has faces of its own).
    std::string m_font = "GodoB";
    std::string m_languageFont;
    // Running text (a paragraph): drawn in the regular face where the language has one of its own.
    bool m_bodyText = false;
    int m_fontSize = 28;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_richText = true;
    bool m_wrap = true;
    float m_lineSpacing = 1.0f;
    // Shrinks the size (down to m_minFontSize) until the wrapped text fits its rect with no word
    // split across lines.
    bool m_bestFit = false;
    int m_minFontSize = 10;
    // The language this text is written in ("ja"); empty: the language shown (SetShownLanguage).
    std::string m_language;

    Text() { m_raycastTarget = false; }

    // The language the game's texts are shown in now (a tag: "ja", "ko", "zh-Hans", "zh-Hant"):
    // a font that serves several languages with one script (Han characters) draws its forms.
    static void SetShownLanguage(std::string tag);
    static const std::string& GetShownLanguage();

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    // The font drawn now: the language's, else the design font.
    const std::string& GetFont() const { return m_languageFont.empty() ? m_font : m_languageFont; }
    const std::string& GetDesignFont() const { return m_font; }
    void SetFont(std::string font) { m_font = std::move(font); }
    // Empty: the design font.
    void SetLanguageFont(std::string font) { m_languageFont = std::move(font); }
    bool IsBodyText() const { return m_bodyText; }
    int GetFontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size; }

    // Reference pixels: the width of the text on one line per paragraph, and the height of the
    // text wrapped to the rect's width.
    float GetPreferredWidth() const;
    float GetPreferredHeight() const;

    void Draw(DrawContext& context, const View& view, float alpha) override;

    // Parses "UpperLeft" ... "LowerRight".
    static bool ParseAlignment(const std::string& name, TextAnchor& out);

    // The size drawn (m_fontSize, or smaller with best fit), in reference pixels.
    int GetDrawnFontSize() const;
    // The layout drawn now (null without fonts).
    std::shared_ptr<const TextLayout> GetDrawnLayout() const;

private:
    // The layout request for this text, filled into m_request (whose strings keep their
    // buffers, so an unchanged text is laid out again without allocating).
    TextRequest& MakeRequest(float scale, bool wrapToRect, int fontSize) const;
    bool Fits(float scale, int fontSize) const;
    float CanvasScale() const;

    mutable TextRequest m_request;
};

} // namespace Engine
