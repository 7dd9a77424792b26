#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

ScreenQuad ScreenQuad::FromCorners(Vector2 bl, Vector2 br, Vector2 tr, Vector2 tl)
{
    ScreenQuad q;
    q.centre = (bl + br + tr + tl) * 0.25f;
    const Vector2 right = br - bl;
    const Vector2 up = tl - bl; // points up the picture (towards smaller y on an upright screen)
    q.size = {std::hypot(right.x, right.y), std::hypot(up.x, up.y)};
    q.angle = std::atan2(right.y, right.x) * 180.0f / std::numbers::pi_v<float>;
    // On screen y grows downwards: an upright picture has right × up < 0.
    const float cross = right.x * up.y - right.y * up.x;
    if (cross > 0.0f)
        q.flipY = true;
    return q;
}

Rect ScreenQuad::Bounds() const
{
    const float rad = angle * std::numbers::pi_v<float> / 180.0f;
    const float c = std::abs(std::cos(rad)), s = std::abs(std::sin(rad));
    const float w = size.x * c + size.y * s, h = size.x * s + size.y * c;
    return {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
}

} // namespace Engine
