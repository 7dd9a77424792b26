#pragma once
// The rectangle of a UI object inside its parent's rectangle: anchors (fractions of the parent),
// pivot (fraction of its own rect), anchored position (of the pivot from the anchors' reference
// point) and size delta (size beyond the anchors' span), in reference pixels. The object's
// Transform local position is kept equal to the anchor point plus the anchored position; moving
// the Transform directly moves the anchored position with it.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace Engine {

class RectTransform : public Component {
public:
    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100.0f, 100.0f};

    Vector2 GetAnchoredPosition();
    void SetAnchoredPosition(Vector2 position);
    Vector2 GetSizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 size) { m_sizeDelta = size; }
    void SetAnchors(Vector2 min, Vector2 max) { m_anchorMin = min; m_anchorMax = max; }
    void SetPivot(Vector2 pivot) { m_pivot = pivot; }
    // Sets the size along x (0) or y (1) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Mirrors the rect left to right inside its parent (anchors, pivot and position), for
    // right-to-left languages; setting the state it already has changes nothing.
    void SetMirrored(bool mirrored);
    bool IsMirrored() const { return m_mirrored; }

    // The rect in the object's own space (origin at the pivot), in reference pixels.
    Rect GetRect() const;
    Vector2 GetSize() const;
    // World corners: bottom-left, bottom-right, top-right, top-left (syncs the chain above first).
    std::array<Vector3, 4> GetWorldCorners();

    // Writes the Transform local position from the anchored position (see above).
    void Sync();
    // Syncs this object and every RectTransform above it, top first.
    void SyncChain();

    // The parent's rect in the parent's space (zero-sized at the origin without a parent rect).
    Rect GetParentRect() const;

private:
    Vector2 AnchorReference(const Rect& parent) const;

    Vector2 m_anchoredPosition{};
    Vector2 m_written{};
    Vector2 m_reference{};
    bool m_synced = false;
    bool m_mirrored = false;
};

} // namespace Engine
