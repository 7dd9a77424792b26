#pragma once
// A scroll view: dragging moves its content (m_content, by default the object "Content" below
// it) inside its viewport (m_viewport, by default "Viewport", else itself), vertically or
// horizontally, clamped to the content's extent, with inertia after release. The scroll
// position is how far the content has moved from its start (top or left), in reference pixels.
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/input/PointerHandler.h"

namespace Engine {

class RectTransform;
class SceneObject;

class ScrollRect : public Component, public PointerHandler {
public:
    bool m_vertical = true;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f; // fraction of speed kept per second
    SceneObject* m_content = nullptr;
    SceneObject* m_viewport = nullptr;

    float GetScrollPosition() const { return m_position; }
    void SetScrollPosition(float position);
    // The largest scroll position (content length minus viewport length, at least 0).
    float GetMaxScroll() const;
    float GetViewportLength() const;
    float GetContentLength() const;
    void SetContentLength(float length);
    void StopMovement() { m_velocity = 0.0f; }
    bool IsDragging() const { return m_dragging; }

    RectTransform* GetContentRect() const;
    RectTransform* GetViewportRect() const;

    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnScroll(float lines) override;
    // Reference pixels per wheel line.
    float m_scrollSensitivity = 60.0f;

protected:
    void OnCreate() override;
    void Update() override;

private:
    void Apply();
    float ScreenToReference(float pixels) const;

    float m_position = 0.0f;
    float m_velocity = 0.0f;
    bool m_dragging = false;
};

} // namespace Engine
