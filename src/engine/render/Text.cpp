/*
 * Lays out and draws a UI text by turning its fields into a request in device pixels for the text
 * engine. Measuring, fitting and drawing share MakeRequest, which rewrites one mutable member, so
 * a reference it returned holds good only until the next call. Reference pixels are multiplied by
 * the canvas scale on the way in, and preferred sizes are divided by it on the way out.
 */
#include "engine/render/Text.h"

#include <array>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"

namespace Engine {

float Text::CanvasScale() const
{
    // With no canvas for this object, the scale comes from the whole screen size, so the text can
    // still be measured.
    if (const Canvas* canvas = Canvas::Of(GetGameObject()))
        return canvas->GetScaleFactor();
    return Canvas::ScaleFor(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

TextRequest& Text::MakeRequest(float scale, bool wrapToRect, int fontSize) const
{
    TextRequest& r = m_request;
    r.text = m_text;
    r.font = GetFont();
    // Rounded to whole pixels and at least 1: size 28 at scale 1.5 gives 42, while at 0.01 it
    // rounds to 0 and is raised to 1.
    r.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
    r.alignment = m_alignment;
    r.richText = m_richText;
    r.lineSpacing = m_lineSpacing;
    r.language = m_language.empty() ? GetShownLanguage() : m_language;
    r.wrap = m_wrap && wrapToRect;
    // The request is reused, so a box left by an earlier call would persist when no rect is read
    // below.
    r.boxWidth = 0.0f;
    r.boxHeight = 0.0f;
    if (wrapToRect) {
        if (const auto* rt = GetGameObject().GetComponent<RectTransform>()) {
            const Rect rect = rt->GetRect();
            r.boxWidth = rect.width * scale;
            r.boxHeight = rect.height * scale;
        }
    }
    return r;
}

bool Text::Fits(float scale, int fontSize) const
{
    const TextRequest& r = MakeRequest(scale, true, fontSize);
    auto layout = TextEngine::Instance().Layout(r);
    // No layout counts as fitting, so best fit then keeps the full size.
    if (!layout)
        return true;
    // A word split across lines does not fit: a smaller size that keeps it whole is better.
    return layout->height <= r.boxHeight + 0.5f && layout->width <= r.boxWidth + 0.5f && layout->brokenWords == 0;
}

int Text::GetDrawnFontSize() const
{
    if (!m_bestFit || m_text.empty() || m_minFontSize >= m_fontSize)
        return m_fontSize;
    const float scale = CanvasScale();
    if (Fits(scale, m_fontSize))
        return m_fontSize;
    // The largest size that fits; the smallest allowed when none does.
    int lo = std::max(1, m_minFontSize), hi = m_fontSize - 1, best = lo;
    // Binary search, relying on every size below a fitting one fitting too. With sizes 10 to 27
    // and 20 the largest that fits, it tries 18, 23, 20 and 21, and returns 20.
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (Fits(scale, mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

float Text::GetPreferredWidth() const
{
    const float scale = CanvasScale();
    auto layout = TextEngine::Instance().Layout(MakeRequest(scale, false, m_fontSize));
    return layout ? layout->width / scale : 0.0f;
}

float Text::GetPreferredHeight() const
{
    const float scale = CanvasScale();
    TextRequest& r = MakeRequest(scale, true, m_fontSize);
    // Only the rect's width may bear on this measurement, so the height just copied from the rect
    // is cleared.
    r.boxHeight = 0.0f;
    auto layout = TextEngine::Instance().Layout(r);
    return layout ? layout->height / scale : 0.0f;
}

void Text::Draw(DrawContext& context, const View& view, float alpha)
{
    const Color color = DrawColor(alpha);
    if (m_text.empty() || color.a <= 0.0f)
        return;
    const ScreenQuad quad = GetScreenQuad(view);
    if (quad.size.x <= 0.0f || quad.size.y <= 0.0f)
        return;
    const float scale = CanvasScale();
    auto layout = GetDrawnLayout();
    if (!layout)
        return;
    // The layout is already at canvas scale, so only the remaining ratio is applied: a view scale
    // of 3 over a canvas scale of 1.5 draws at 2.
    const float drawScale = scale > 0.0f ? GetScreenScale(view) / scale : 1.0f;
    const Rect bounds = quad.Bounds();
    context.DrawText(*layout, {bounds.x, bounds.y}, drawScale, color);
}

std::shared_ptr<const TextLayout> Text::GetDrawnLayout() const
{
    // The font size is an argument, so its trial layouts finish before MakeRequest fills the
    // shared request for the final one.
    return TextEngine::Instance().Layout(MakeRequest(CanvasScale(), true, GetDrawnFontSize()));
}

bool Text::ParseAlignment(const std::string& name, TextAnchor& out)
{
    // The index is cast to TextAnchor, so this order must match the enum's values. An unknown name
    // leaves out untouched.
    static const std::array<const char*, 9> names = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                                     "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (name == names[i]) {
            out = static_cast<TextAnchor>(i);
            return true;
        }
    }
    return false;
}

} // namespace Engine
