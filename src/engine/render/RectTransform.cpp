/*
 * Works out a UI rect from its parent's on demand and keeps the anchored position and the
 * Transform's local position in step. Sizes are not cached: GetRect, GetSize and GetParentRect
 * call each other up the tree until a root canvas or a parent without a rect ends the climb. Sync
 * settles which of the two positions changed, using the values it stored last time, so parents
 * must be synced before children when world positions matter.
 */
#include "engine/render/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Canvas.h"

namespace Engine {

Rect RectTransform::GetParentRect() const
{
    const SceneObject* parent = GetGameObject().GetParent();
    if (!parent)
        return {};
    if (const auto* rt = parent->GetComponent<RectTransform>())
        return rt->GetRect();
    return {};
}

Vector2 RectTransform::GetSize() const
{
    if (const auto* canvas = GetGameObject().GetComponent<Canvas>(); canvas && canvas->IsRootCanvas())
        return canvas->GetReferenceSize();
    const Rect parent = GetParentRect();
    return {parent.width * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x,
            parent.height * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y};
}

Rect RectTransform::GetRect() const
{
    const Vector2 size = GetSize();
    Vector2 pivot = m_pivot;
    // A root canvas has its origin at its centre, whatever m_pivot says.
    if (const auto* canvas = GetGameObject().GetComponent<Canvas>(); canvas && canvas->IsRootCanvas())
        pivot = {0.5f, 0.5f};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const
{
    const Vector2 minPoint{parent.x + parent.width * m_anchorMin.x, parent.y + parent.height * m_anchorMin.y};
    const Vector2 maxPoint{parent.x + parent.width * m_anchorMax.x, parent.y + parent.height * m_anchorMax.y};
    return {minPoint.x + (maxPoint.x - minPoint.x) * m_pivot.x, minPoint.y + (maxPoint.y - minPoint.y) * m_pivot.y};
}

void RectTransform::Sync()
{
    if (const auto* canvas = GetGameObject().GetComponent<Canvas>(); canvas && canvas->IsRootCanvas())
        return;
    const Vector2 reference = AnchorReference(GetParentRect());
    Transform& t = GetTransform();
    const Vector3 local = t.GetLocalPosition();
    const Vector2 current{local.x, local.y};
    if (current != m_written || !m_synced) {
        // Moved through the Transform (or first layout with a position already set).
        if (m_synced || current != Vector2{})
            m_anchoredPosition = current - (m_synced ? m_reference : reference);
    }
    const Vector2 target = reference + m_anchoredPosition;
    t.SetLocalPosition({target.x, target.y, local.z});
    m_written = target;
    m_reference = reference;
    m_synced = true;
}

void RectTransform::SyncChain()
{
    if (SceneObject* parent = GetGameObject().GetParent())
        if (auto* rt = parent->GetComponent<RectTransform>())
            rt->SyncChain();
    Sync();
}

Vector2 RectTransform::GetAnchoredPosition()
{
    Sync();
    return m_anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 position)
{
    if (m_synced)
        Sync(); // take in any move made through the Transform first
    m_anchoredPosition = position;
    m_synced = false;
    // A first sync must not read the (stale) local position back.
    const Vector3 local = GetTransform().GetLocalPosition();
    // Zero x and y with m_synced off make Sync keep the new anchored position; depth is left
    // alone.
    GetTransform().SetLocalPosition({0.0f, 0.0f, local.z});
    Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size)
{
    const Rect parent = GetParentRect();
    // Solves GetSize for the delta: a size of 700 in an 800 wide parent with anchors 0 and 1
    // stores -100.
    if (axis == 0)
        m_sizeDelta.x = size - parent.width * (m_anchorMax.x - m_anchorMin.x);
    else
        m_sizeDelta.y = size - parent.height * (m_anchorMax.y - m_anchorMin.y);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners()
{
    // TransformPoint relies on the local positions up the chain, so they must be current first.
    SyncChain();
    const Rect r = GetRect();
    const Transform& t = GetTransform();
    return {t.TransformPoint({r.x, r.y, 0.0f}), t.TransformPoint({r.x + r.width, r.y, 0.0f}),
            t.TransformPoint({r.x + r.width, r.y + r.height, 0.0f}), t.TransformPoint({r.x, r.y + r.height, 0.0f})};
}

void RectTransform::SetMirrored(bool mirrored)
{
    if (mirrored == m_mirrored)
        return;
    m_mirrored = mirrored;
    // Saved because the next line overwrites it. The anchors swap as they flip, which keeps min
    // below max: 0 and 0.25 become 0.75 and 1.
    const float minX = m_anchorMin.x;
    m_anchorMin.x = 1.0f - m_anchorMax.x;
    m_anchorMax.x = 1.0f - minX;
    m_pivot.x = 1.0f - m_pivot.x;
    Vector2 position = GetAnchoredPosition();
    position.x = -position.x;
    SetAnchoredPosition(position);
}

} // namespace Engine
