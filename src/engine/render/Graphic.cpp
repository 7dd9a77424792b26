/*
 * Projects a widget's rect through the view to get its quad, scale and clip in screen pixels. The
 * corners come from RectTransform::GetWorldCorners, which syncs the layout chain first, so these
 * const queries can still write Transform positions.
 */
#include "engine/render/Graphic.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"

namespace Engine {
namespace {

ScreenQuad QuadOf(RectTransform* rt, const View& view)
{
    if (!rt)
        return {};
    const auto c = rt->GetWorldCorners();
    return ScreenQuad::FromCorners(view.WorldToScreen(c[0]), view.WorldToScreen(c[1]), view.WorldToScreen(c[2]),
                                   view.WorldToScreen(c[3]));
}

} // namespace

RectTransform* Graphic::GetRectTransform() const { return GetGameObject().GetComponent<RectTransform>(); }

ScreenQuad Graphic::GetScreenQuad(const View& view) const { return QuadOf(GetRectTransform(), view); }

float Graphic::GetScreenScale(const View& view) const
{
    RectTransform* rt = GetRectTransform();
    if (!rt)
        return 1.0f;
    const auto c = rt->GetWorldCorners();
    const Vector2 a = view.WorldToScreen(c[0]), b = view.WorldToScreen(c[1]);
    const float width = rt->GetRect().width;
    if (std::abs(width) < 1e-6f) {
        // Zero-width rect: measure a unit step instead.
        const Vector3 o = rt->GetTransform().TransformPoint({0, 0, 0});
        const Vector3 u = rt->GetTransform().TransformPoint({1, 0, 0});
        const Vector2 so = view.WorldToScreen(o), su = view.WorldToScreen(u);
        return std::hypot(su.x - so.x, su.y - so.y);
    }
    // Pixel length of the bottom edge over its length in reference pixels: a 100 wide rect
    // covering 250 pixels gives 2.5. The hypotenuse keeps this right when the edge is rotated.
    return std::hypot(b.x - a.x, b.y - a.y) / std::abs(width);
}

Rect RectMask2D::GetScreenClip(const View& view) const
{
    auto* rt = GetGameObject().GetComponent<RectTransform>();
    // A Rect carries no angle, so a rotated mask clips to the quad's bounds, not its slanted
    // outline.
    return rt ? QuadOf(rt, view).Bounds() : Rect{};
}

} // namespace Engine
