#pragma once
// What the renderers draw into: the backend implements it over SDL, tests record the calls.
// Every position is in screen pixels with a top-left origin.
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"

namespace Engine {

struct TextLayout;

// A rectangle on screen that may be rotated or mirrored.
struct ScreenQuad {
    Vector2 centre;
    Vector2 size;
    float angle = 0.0f; // degrees, clockwise on screen
    bool flipX = false;
    bool flipY = false;

    // From the corners bottom-left, bottom-right, top-right, top-left (as they lie on screen).
    static ScreenQuad FromCorners(Vector2 bl, Vector2 br, Vector2 tr, Vector2 tl);
    Rect Bounds() const;
};

struct Vertex {
    Vector2 position;
    Color color;
};

class DrawContext {
public:
    virtual ~DrawContext() = default;

    // `source` is the part of the picture to draw, in fractions of its size (top-left origin).
    virtual void DrawSprite(const Sprite& sprite, const ScreenQuad& quad, Color tint, Rect source = {0, 0, 1, 1}) = 0;
    // Nine-slice: the sprite's border, scaled by `borderScale`, keeps its size at the corners.
    virtual void DrawSliced(const Sprite& sprite, Rect screenRect, float borderScale, Color tint) = 0;
    virtual void DrawRect(const ScreenQuad& quad, Color color) = 0;
    // A list of triangles (three vertices each), untextured.
    virtual void DrawTriangles(const std::vector<Vertex>& vertices) = 0;
    // A laid-out text with its box's top-left corner at `topLeft`, each run scaled by `scale`.
    virtual void DrawText(const TextLayout& layout, Vector2 topLeft, float scale, Color color) = 0;
    // Clipping to screen rectangles, nested (intersected).
    virtual void PushClip(Rect screenRect) = 0;
    virtual void PopClip() = 0;
};

} // namespace Engine
