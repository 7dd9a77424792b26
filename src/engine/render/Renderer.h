#pragma once
// Base of what draws in world units (sprites, particles, trails). World renderers are drawn by
// sorting order (lower first), together with root canvases; inside a canvas they draw in tree
// order like UI graphics.
#include "engine/core/Component.h"
#include "engine/render/DrawContext.h"

namespace Engine {

struct View;

class Renderer : public Component {
public:
    int m_sortingOrder = 0;

    int GetSortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    // `alpha` is the product of enclosing canvas groups' alpha (1 in the world).
    virtual void DrawWorld(DrawContext& context, const View& view, float alpha) = 0;
};

} // namespace Engine
