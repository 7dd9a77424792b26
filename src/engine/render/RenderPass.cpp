/*
 * Turns the scene tree into one sorted draw list each frame and paints it from the lowest sorting
 * order up. Draw places the root canvases, then Collect walks the active objects and records world
 * renderers and the topmost enabled canvas of each branch. After sorting, a renderer entry draws
 * itself, while a canvas entry passes its subtree to DrawUi, which carries alpha and clipping down
 * the recursion. The list's buffer survives between frames in a file-level variable.
 */
#include "engine/render/RenderPass.h"

#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Graphic.h"
#include "engine/render/Renderer.h"

namespace Engine::RenderPass {
namespace {

struct Item {
    int order;
    int kind; // 0 world renderer, 1 canvas
    Renderer* renderer;
    Canvas* canvas;
    std::size_t index; // the place found, so equal items keep that order
};

// The draw list of the last frame: its buffer is reused so that a frame allocates nothing.
std::vector<Item> s_items;

void Collect(SceneObject& object, std::vector<Item>& items)
{
    if (!object.IsActiveSelf() || object.IsDestroyed())
        return;
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsEnabled()) {
        items.push_back({canvas->m_sortingOrder, 1, nullptr, canvas, items.size()});
        // The walk stops at this canvas because DrawUi later draws everything below it, nested
        // canvases and world renderers included; collecting those here as well would draw them
        // twice.
        return;
    }
    for (const auto& c : object.GetComponents())
        if (auto* r = dynamic_cast<Renderer*>(c.get()); r && r->IsEnabled())
            items.push_back({r->m_sortingOrder, 0, r, nullptr, items.size()});
    for (const auto& child : object.GetChildren())
        Collect(*child, items);
}

void DrawUi(SceneObject& object, DrawContext& context, const View& view, float alpha)
{
    if (!object.IsActiveSelf() || object.IsDestroyed())
        return;
    // Alpha multiplies down the tree: a group at 0.5 inside another at 0.5 draws at 0.25. The
    // zero-alpha return comes before PushClip, so a skipped subtree leaves no clip without its
    // PopClip.
    if (auto* g = object.GetComponent<CanvasGroup>(); g && g->IsEnabled())
        alpha *= g->m_alpha;
    if (alpha <= 0.0f)
        return;
    bool clipped = false;
    if (auto* mask = object.GetComponent<RectMask2D>(); mask && mask->IsEnabled()) {
        context.PushClip(mask->GetScreenClip(view));
        clipped = true;
    }
    for (const auto& c : object.GetComponents()) {
        if (!c->IsEnabled())
            continue;
        if (auto* graphic = dynamic_cast<Graphic*>(c.get()))
            graphic->Draw(context, view, alpha);
        else if (auto* renderer = dynamic_cast<Renderer*>(c.get()))
            renderer->DrawWorld(context, view, alpha);
    }
    for (const auto& child : object.GetChildren())
        DrawUi(*child, context, view, alpha);
    if (clipped)
        context.PopClip();
}

} // namespace

void PrepareCanvases(World& /*world*/, const View& view)
{
    for (Canvas* canvas : Canvas::Enabled())
        if (canvas->IsRootCanvas())
            canvas->ApplyView(view);
}

void Draw(World& world, DrawContext& context, const View& view)
{
    PrepareCanvases(world, view);
    // Taken out while drawing, so a draw from inside a draw gets a list of its own.
    std::vector<Item> items = std::move(s_items);
    items.clear();
    for (const auto& root : world.GetRoots())
        Collect(*root, items);
    // std::sort does not keep the order of equal elements, so index must settle the last tie. With
    // equal order, a renderer (kind 0) found at index 5 still draws before a canvas (kind 1) found
    // at index 2.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order)
            return a.order < b.order;
        return a.kind != b.kind ? a.kind < b.kind : a.index < b.index;
    });
    for (const Item& item : items) {
        if (item.renderer)
            item.renderer->DrawWorld(context, view, 1.0f);
        else
            DrawUi(item.canvas->GetGameObject(), context, view, 1.0f);
    }
    s_items = std::move(items);
}

} // namespace Engine::RenderPass
