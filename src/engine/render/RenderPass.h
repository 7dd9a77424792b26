#pragma once
// Draws a world: world renderers and root canvases sorted by sorting order (lower first; at equal
// order world renderers before canvases, then tree order), each canvas drawing its tree in child
// order with canvas-group alpha and rect masks.
#include "engine/render/DrawContext.h"

namespace Engine {

class World;
struct View;

namespace RenderPass {

// Places every root canvas over the view (done by Draw; hit testing calls it too).
void PrepareCanvases(World& world, const View& view);
void Draw(World& world, DrawContext& context, const View& view);

} // namespace RenderPass
} // namespace Engine
