#pragma once
// Base of the UI widgets that draw inside a RectTransform (Image, Text): a colour and whether
// the graphic catches pointer raycasts.
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/render/DrawContext.h"

namespace Engine {

class RectTransform;
struct View;

class Graphic : public Component {
public:
    Color m_color = Color::White();
    bool m_raycastTarget = true;
    // Multiplied into the colour when drawn: buttons show their pressed and disabled states here.
    Color m_stateTint = Color::White();

    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    float GetAlpha() const { return m_color.a; }
    void SetAlpha(float alpha) { m_color.a = alpha; }

    // The colour to draw with: colour × state tint, alpha times the canvas groups' alpha.
    Color DrawColor(float groupAlpha) const
    {
        return {m_color.r * m_stateTint.r, m_color.g * m_stateTint.g, m_color.b * m_stateTint.b,
                m_color.a * m_stateTint.a * groupAlpha};
    }

    RectTransform* GetRectTransform() const;
    // The rect on screen (after every transform above it).
    ScreenQuad GetScreenQuad(const View& view) const;
    // Screen pixels per reference pixel of this graphic, along its width.
    float GetScreenScale(const View& view) const;

    // `alpha` is the product of the enclosing canvas groups' alpha.
    virtual void Draw(DrawContext& context, const View& view, float alpha) = 0;
};

// Draws nothing but catches raycasts over its rect (invisible touch areas).
class RaycastArea : public Graphic {
public:
    void Draw(DrawContext&, const View&, float) override {}
};

// Clips the drawing (and hit testing) of its children to its own rect.
class RectMask2D : public Component {
public:
    Rect GetScreenClip(const View& view) const;
};

} // namespace Engine
