/*
 * Finds what lies under a screen point and which component should answer it. The UI search walks
 * each root canvas tree depth first and stops at the first hit, while the world search gathers the
 * active colliders of all roots and compares their sorting orders. FindHandler then climbs from
 * the hit object, so a graphic and its handler can sit on different objects.
 */
#include "engine/input/Raycast.h"

#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/PointerHandler.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Graphic.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Renderer.h"

namespace Engine::Input {
namespace {

Graphic* HitTree(SceneObject& object, const View& view, Vector2 screen)
{
    if (!object.IsActiveSelf() || object.IsDestroyed())
        return nullptr;
    // Tested before the children, so a blocking group nested deeper can't bring its part of the
    // tree back.
    if (auto* g = object.GetComponent<CanvasGroup>(); g && g->IsEnabled() && !g->m_blocksRaycasts)
        return nullptr;
    // Since each level tests its own mask, a point under nested masks must lie inside all of them.
    if (auto* mask = object.GetComponent<RectMask2D>(); mask && mask->IsEnabled() && !mask->GetScreenClip(view).Contains(screen))
        return nullptr;
    const auto& children = object.GetChildren();
    // Children are tried before this object's own rect is tested, so a child that sticks out of
    // its parent can still be hit.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Graphic* hit = HitTree(**it, view, screen))
            return hit;
    const auto& comps = object.GetComponents();
    for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
        auto* g = dynamic_cast<Graphic*>(it->get());
        if (g && g->IsEnabled() && g->m_raycastTarget && HitsGraphic(*g, view, screen))
            return g;
    }
    return nullptr;
}

// Lists a parent before its children and siblings in order; RaycastWorld relies on this to settle
// ties.
void CollectColliders(SceneObject& object, std::vector<BoxCollider*>& out)
{
    if (!object.IsActiveSelf() || object.IsDestroyed())
        return;
    if (auto* c = object.GetComponent<BoxCollider>(); c && c->IsEnabled())
        out.push_back(c);
    for (const auto& child : object.GetChildren())
        CollectColliders(*child, out);
}

// The first renderer counts even if it is disabled. Without one the order is 0, which beats a
// negative order.
int SortingOrderOf(const SceneObject& object)
{
    for (const auto& c : object.GetComponents())
        if (const auto* r = dynamic_cast<const Renderer*>(c.get()))
            return r->m_sortingOrder;
    return 0;
}

} // namespace

bool HitsGraphic(const Graphic& graphic, const View& view, Vector2 screen)
{
    RectTransform* rt = graphic.GetRectTransform();
    if (!rt)
        return false;
    rt->SyncChain();
    const Vector3 world = view.ScreenToWorld(screen);
    // The rect's own z replaces the point's, so only x and y in local units decide.
    const Vector3 local = rt->GetTransform().InverseTransformPoint({world.x, world.y, rt->GetTransform().GetPosition().z});
    return rt->GetRect().Contains({local.x, local.y});
}

Graphic* RaycastUI(World& world, const View& view, Vector2 screen)
{
    std::vector<Canvas*> canvases;
    // Nested canvases are left out here and reached as children in HitTree, where their own
    // sorting order has no effect.
    for (Canvas* c : Canvas::Enabled())
        if (c->IsRootCanvas() && c->GetGameObject().IsActiveInHierarchy())
            canvases.push_back(c);
    (void)world;
    // Topmost first: higher sorting order, then the later one in draw order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->m_sortingOrder < b->m_sortingOrder; });
    // Reading the stable ascending sort backwards favours the later of equals: orders 0, 5, 5 are
    // visited as the second 5, the first 5, then 0.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        (*it)->ApplyView(view);
        if (Graphic* hit = HitTree((*it)->GetGameObject(), view, screen))
            return hit;
    }
    return nullptr;
}

BoxCollider* RaycastWorld(World& world, const View& view, Vector2 screen)
{
    std::vector<BoxCollider*> colliders;
    for (const auto& root : world.GetRoots())
        CollectColliders(*root, colliders);
    const Vector3 point = view.ScreenToWorld(screen);
    BoxCollider* best = nullptr;
    int bestOrder = 0;
    for (BoxCollider* c : colliders) {
        if (!c->ContainsWorldPoint(point))
            continue;
        const int order = SortingOrderOf(c->GetGameObject());
        // The test on best lets a first collider with a negative order in, and >= hands ties to
        // the later one: orders 3, 5, 5 pick the third.
        if (!best || order >= bestOrder) {
            best = c;
            bestOrder = order;
        }
    }
    return best;
}

Component* FindHandler(SceneObject* object, bool wantsDrag)
{
    for (SceneObject* o = object; o; o = o->GetParent()) {
        for (const auto& c : o->GetComponents()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            // When drags are wanted, a handler that declines them is passed over and the climb
            // goes on to its ancestors.
            if (h && c->IsEnabled() && (!wantsDrag || h->WantsDrag()))
                return c.get();
        }
    }
    return nullptr;
}

} // namespace Engine::Input
