/*
 * Draws one sprite as a quad in the world. The sprite's size and pivot give a local rectangle, the
 * object's transform carries its corners into the world, and the view projects them to the screen.
 * Without a sprite, nothing is drawn.
 */
#include "engine/render/SpriteRenderer.h"

#include <array>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace Engine {

void SpriteRenderer::SetSprite(const std::string& name) { m_sprite = name.empty() ? nullptr : Sprites::Get(name); }

Vector2 SpriteRenderer::GetLocalSize() const
{
    if (!m_sprite || m_sprite->pixelsPerUnit <= 0.0f)
        return {};
    return {m_sprite->size.x / m_sprite->pixelsPerUnit, m_sprite->size.y / m_sprite->pixelsPerUnit};
}

std::optional<std::array<Vector3, 4>> SpriteRenderer::GetWorldCorners() const
{
    if (!m_sprite)
        return std::nullopt;
    // The sprite's pivot sits at the object's origin.
    const Vector2 size = GetLocalSize();
    // A sprite of 200 by 100 pixels at 100 per unit measures 2 by 1; with a centred pivot x runs
    // from -1 to 1 and y from -0.5 to 0.5.
    const float x0 = -m_sprite->pivot.x * size.x, y0 = -m_sprite->pivot.y * size.y;
    const float x1 = x0 + size.x, y1 = y0 + size.y;
    const Transform& t = GetTransform();
    return std::array<Vector3, 4>{t.TransformPoint({x0, y0, 0}), t.TransformPoint({x1, y0, 0}), t.TransformPoint({x1, y1, 0}),
                                  t.TransformPoint({x0, y1, 0})};
}

void SpriteRenderer::DrawWorld(DrawContext& context, const View& view, float alpha)
{
    Color color = m_color;
    color.a *= alpha;
    if (!m_sprite || color.a <= 0.0f)
        return;
    const auto c = *GetWorldCorners();
    ScreenQuad quad = ScreenQuad::FromCorners(view.WorldToScreen(c[0]), view.WorldToScreen(c[1]),
                                              view.WorldToScreen(c[2]), view.WorldToScreen(c[3]));
    // Comparing with != toggles the flip FromCorners may have set, so two flips cancel out.
    quad.flipX = quad.flipX != m_flipX;
    quad.flipY = quad.flipY != m_flipY;
    context.DrawSprite(*m_sprite, quad, color);
}

} // namespace Engine
