/*
 * Draws a sprite or a plain rectangle over the widget's screen quad. Draw leaves early when
 * nothing would show, fits the quad to the sprite's aspect, then takes one of three paths: sliced,
 * filled or whole.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"

namespace Engine {

void Image::SetSprite(const std::string& name)
{
    // The name is kept even if the lookup gives null, because Draw uses it to tell a missing
    // sprite from no sprite.
    m_spriteName = name;
    m_sprite = name.empty() ? nullptr : Sprites::Get(name);
}

void Image::SetNativeSize()
{
    if (!m_sprite)
        return;
    if (auto* rt = GetRectTransform()) {
        rt->SetSizeWithCurrentAnchors(0, m_sprite->size.x);
        rt->SetSizeWithCurrentAnchors(1, m_sprite->size.y);
    }
}

void Image::Draw(DrawContext& context, const View& view, float alpha)
{
    const Color color = DrawColor(alpha);
    if (color.a <= 0.0f)
        return;
    ScreenQuad quad = GetScreenQuad(view);
    if (quad.size.x <= 0.0f || quad.size.y <= 0.0f)
        return;
    if (!m_sprite) {
        // A sprite that failed to load draws nothing; an image without one is a plain rectangle.
        if (GetSpriteName().empty())
            context.DrawRect(quad, color);
        return;
    }
    if ((m_preserveAspect || m_envelope) && m_sprite->size.x > 0 && m_sprite->size.y > 0) {
        const float aspect = m_sprite->size.x / m_sprite->size.y;
        // For a square sprite in a 200x100 quad, preserving shrinks the width to 100 and
        // enveloping grows the height to 200. With both flags set, enveloping wins.
        const bool wider = quad.size.x / quad.size.y > aspect;
        if (wider == m_envelope)
            quad.size.y = quad.size.x / aspect;
        else
            quad.size.x = quad.size.y * aspect;
    }
    // Without a border there is nothing to slice, so such an image falls through to the whole
    // draw.
    if (m_type == Type::SLICED && !m_sprite->border.IsEmpty()) {
        context.DrawSliced(*m_sprite, quad.Bounds(), GetScreenScale(view), color);
        return;
    }
    if (m_type == Type::FILLED) {
        const float fill = std::clamp(m_fillAmount, 0.0f, 1.0f);
        if (fill <= 0.0f)
            return;
        const float rad = quad.angle * std::numbers::pi_v<float> / 180.0f;
        const Vector2 right{std::cos(rad), std::sin(rad)}, down{-std::sin(rad), std::cos(rad)};
        Rect source{0, 0, 1, 1};
        if (m_fillMethod == FillMethod::HORIZONTAL) {
            // Fill 0.25 of a 200 wide quad cuts 150 and moves the centre 75 back along the quad's
            // own axis, which holds the left edge still.
            const float cut = quad.size.x * (1.0f - fill);
            quad.centre = quad.centre - right * (cut * 0.5f);
            quad.size.x -= cut;
            source.width = fill;
        } else {
            const float cut = quad.size.y * (1.0f - fill);
            // Screen y grows downwards, so adding keeps the bottom edge fixed, and the source
            // starts at 1 - fill to match.
            quad.centre = quad.centre + down * (cut * 0.5f);
            quad.size.y -= cut;
            source.y = 1.0f - fill;
            source.height = fill;
        }
        context.DrawSprite(*m_sprite, quad, color, source);
        return;
    }
    context.DrawSprite(*m_sprite, quad, color);
}

} // namespace Engine
