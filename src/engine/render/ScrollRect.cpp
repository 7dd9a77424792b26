/*
 * Scrolls a content rectangle along one axis and converts pointer movement into that motion. Drag,
 * wheel, inertia and direct calls all go through SetScrollPosition, which clamps the position and
 * lets Apply write it to the content's anchored position. A drag also measures a velocity, which
 * Update spends after release, slowing it until it falls below one unit per second or the content
 * reaches an end.
 */
#include "engine/render/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphic.h"
#include "engine/render/RectTransform.h"

namespace Engine {

void ScrollRect::OnCreate()
{
    if (!m_viewport)
        m_viewport = GetGameObject().FindDeep("Viewport");
    // The scroll object itself is the last resort, set only after the search by name has failed;
    // an object assigned beforehand is kept.
    if (!m_viewport)
        m_viewport = &GetGameObject();
    if (!m_content)
        m_content = GetGameObject().FindDeep("Content");
    Apply();
}

RectTransform* ScrollRect::GetContentRect() const { return m_content ? m_content->GetComponent<RectTransform>() : nullptr; }

RectTransform* ScrollRect::GetViewportRect() const
{
    const SceneObject* vp = m_viewport ? m_viewport : &GetGameObject();
    return vp->GetComponent<RectTransform>();
}

float ScrollRect::GetViewportLength() const
{
    const RectTransform* vp = GetViewportRect();
    if (!vp)
        return 0.0f;
    const Vector2 size = vp->GetSize();
    return m_vertical ? size.y : size.x;
}

float ScrollRect::GetContentLength() const
{
    const RectTransform* c = GetContentRect();
    if (!c)
        return 0.0f;
    const Vector2 size = c->GetSize();
    return m_vertical ? size.y : size.x;
}

void ScrollRect::SetContentLength(float length)
{
    if (RectTransform* c = GetContentRect())
        c->SetSizeWithCurrentAnchors(m_vertical ? 1 : 0, std::max(0.0f, length));
    // Setting the current position again clamps it to the new range: at 500, with the content cut
    // to 700 in a viewport of 400, it drops to 300.
    SetScrollPosition(m_position);
}

float ScrollRect::GetMaxScroll() const { return std::max(0.0f, GetContentLength() - GetViewportLength()); }

void ScrollRect::SetScrollPosition(float position)
{
    m_position = std::clamp(position, 0.0f, GetMaxScroll());
    Apply();
}

// The signs differ by axis: a growing position is written as a positive y but as a negative x, so
// the content moves up or left and reveals what lies further on.
void ScrollRect::Apply()
{
    RectTransform* c = GetContentRect();
    if (!c)
        return;
    // The content hangs from the top (vertical) or the left (horizontal) of the viewport.
    if (m_vertical)
        c->SetAnchoredPosition({c->GetAnchoredPosition().x, m_position});
    else
        c->SetAnchoredPosition({-m_position, c->GetAnchoredPosition().y});
}

// Divides by the scale at which the list appears on screen, taken from a Graphic on this object or
// else measured between two viewport corners. A viewport 200 wide that spans 400 pixels has scale
// 2, so a drag of 10 pixels scrolls by 5. A scale of zero leaves the pixels unconverted.
float ScrollRect::ScreenToReference(float pixels) const
{
    const Graphic* g = GetGameObject().GetComponent<Graphic>();
    float scale = g ? g->GetScreenScale(View::Current()) : 1.0f;
    if (!g) {
        if (RectTransform* vp = GetViewportRect()) {
            const auto corners = vp->GetWorldCorners();
            const View view = View::Current();
            const Vector2 a = view.WorldToScreen(corners[0]), b = view.WorldToScreen(corners[1]);
            const float w = vp->GetRect().width;
            if (w > 0)
                scale = std::hypot(b.x - a.x, b.y - a.y) / w;
        }
    }
    return scale > 0.0f ? pixels / scale : pixels;
}

void ScrollRect::OnBeginDrag(const PointerEvent&)
{
    m_dragging = true;
    m_velocity = 0.0f;
}

void ScrollRect::OnDrag(const PointerEvent& e)
{
    // Content follows the finger: up the screen scrolls a vertical list further down.
    const float delta = m_vertical ? -ScreenToReference(e.delta.y) : -ScreenToReference(e.delta.x);
    const float before = m_position;
    SetScrollPosition(m_position + delta);
    const float dt = Time::UnscaledDeltaTime();
    // Speed comes from the distance really moved after clamping, so pulling against an end yields
    // zero and no inertia follows. A frame with no elapsed time keeps the previous speed.
    if (dt > 0.0f)
        m_velocity = (m_position - before) / dt;
}

void ScrollRect::OnEndDrag(const PointerEvent&) { m_dragging = false; }

void ScrollRect::OnScroll(float lines)
{
    m_velocity = 0.0f;
    SetScrollPosition(m_position - lines * m_scrollSensitivity);
}

void ScrollRect::Update()
{
    if (m_dragging || !m_inertia || m_velocity == 0.0f)
        return;
    const float dt = Time::UnscaledDeltaTime();
    // Raising the rate to the power dt makes the decay independent of frame rate: at 0.135, a
    // speed of 1000 is 135 after one second, however many frames that second held.
    m_velocity *= std::pow(m_decelerationRate, dt);
    if (std::abs(m_velocity) < 1.0f)
        m_velocity = 0.0f;
    const float before = m_position;
    SetScrollPosition(m_position + m_velocity * dt);
    if (m_position == before)
        m_velocity = 0.0f;
}

} // namespace Engine
