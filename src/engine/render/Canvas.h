#pragma once
// A UI canvas: the root of a tree of RectTransforms drawn in child order. Its reference size is
// 720 × 1280 scaled by one factor: screen width / 720 when height / width > 16 / 9, otherwise
// screen height / 1280. The canvas fills the main camera's view, so positions of UI objects are
// world positions like those of sprites (one reference pixel is 0.01 units with the camera rule).
// Canvases draw after (or among) world sprites by sorting order. Only root canvases (no canvas
// above them) count; a canvas inside another is drawn as part of it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace Engine {

struct View;

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 720.0f;
    static constexpr float kReferenceHeight = 1280.0f;

    int m_sortingOrder = 0;

    static float ScaleFor(float screenWidth, float screenHeight);
    // Screen size in reference units.
    static Vector2 ReferenceSizeFor(float screenWidth, float screenHeight);

    float GetScaleFactor() const;
    Vector2 GetReferenceSize() const;
    bool IsRootCanvas() const;
    // Places the canvas over the view (called before drawing and hit testing).
    void ApplyView(const View& view);

    // Enabled root canvases, in the order they were enabled.
    static const std::vector<Canvas*>& Enabled();
    // The root canvas an object belongs to, or null.
    static Canvas* Of(const SceneObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
};

} // namespace Engine
