#pragma once
// The orthographic camera: it looks down -z at its object's x/y, its orthographic size is the
// half-height of the view in world units, and a sprite of 100 pixels is one world unit. The first
// active camera (or the one marked main) is the main camera; without one, a default view of
// the 720 × 1280 reference (half-height 6.4, widened on tall screens) centred on the origin is used.
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace Engine {

// Mapping between world units and screen pixels (top-left origin).
struct View {
    Vector2 centre;
    float halfHeight = 6.4f;
    float screenWidth = 720.0f;
    float screenHeight = 1280.0f;

    float PixelsPerUnit() const { return halfHeight > 0.0f ? screenHeight / (2.0f * halfHeight) : 1.0f; }
    Vector2 WorldToScreen(Vector3 world) const;
    Vector3 ScreenToWorld(Vector2 screen) const;

    // The view of the main camera, or the default view, for the current screen.
    static View Current();
    // Half-height that keeps 7.2 units of width visible on screens taller than 16:9.
    static float DefaultHalfHeight(float screenWidth, float screenHeight);
};

class Camera : public Component {
public:
    float m_orthographicSize = 5.0f;
    Color m_backgroundColor = Color::Black();
    bool m_main = false;

    static Camera* Main();

    float GetOrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }

    View GetView() const;
    // Screen points here have a bottom-left origin, in pixels.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
