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
    const Vector2 s = GetLocalSize() * 0.5f;
    const Transform& t = GetTransform();
    return std::array<Vector3, 4>{t.TransformPoint({-s.x, -s.y, 0}), t.TransformPoint({s.x, -s.y, 0}),
                                  t.TransformPoint({s.x, s.y, 0}), t.TransformPoint({-s.x, s.y, 0})};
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
    quad.flipX = quad.flipX != m_flipX;
    quad.flipY = quad.flipY != m_flipY;
    context.DrawSprite(*m_sprite, quad, color);
}

} // namespace Engine
