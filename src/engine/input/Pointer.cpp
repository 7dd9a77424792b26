/*
 * Turns pointer samples into press, release, click, drag and scroll callbacks on the handlers that
 * raycasts find. A press remembers up to two handlers, one for the press and one that wants drags;
 * moves compare the distance from the press point with the threshold, and the release ends either
 * the drag or the press. These steps share one static PointerState, which holds its handlers
 * weakly because an object can vanish between two samples. The screen lookups go the other way,
 * from an object to pixels.
 */
#include "engine/input/Pointer.h"

#include <algorithm>

#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/PointerHandler.h"
#include "engine/input/Raycast.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphic.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderPass.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine::Input {
namespace {

// A handler held across frames: its object may be destroyed meanwhile.
struct HeldHandler {
    std::weak_ptr<SceneObject> object;
    // May dangle once the object is gone, so Get() compares the address before it follows the
    // pointer.
    Component* component = nullptr;

    void Set(Component* c)
    {
        component = c;
        object = c ? c->GetGameObject().GetWeak() : std::weak_ptr<SceneObject>{};
    }
    // Gives null when the object is gone or marked destroyed, or when the component was removed or
    // is disabled, so callers can simply skip the callback.
    PointerHandler* Get() const
    {
        auto o = object.lock();
        if (!o || o->IsDestroyed() || !component)
            return nullptr;
        for (const auto& c : o->GetComponents())
            if (c.get() == component)
                return component->IsEnabled() ? dynamic_cast<PointerHandler*>(component) : nullptr;
        return nullptr;
    }
};

struct PointerState {
    bool down = false;
    // True from the move that passes the threshold until the release; while it is set, a release
    // ends the drag and can't click.
    bool dragging = false;
    // The last sample, kept up to date even while nothing is pressed, so that the next delta is
    // right.
    Vector2 position;
    Vector2 pressPosition;
    HeldHandler press;
    // Set only when the press hit UI, so world colliders never receive drags.
    HeldHandler drag;
    int dragThreshold = 10;
};

PointerState& State()
{
    static PointerState state;
    return state;
}

// The handler under a point: UI first, world colliders when no UI graphic caught it.
Component* HandlerAt(World& world, Vector2 p, bool& caughtByUi, SceneObject** hitObject)
{
    const View view = View::Current();
    if (Graphic* g = RaycastUI(world, view, p)) {
        caughtByUi = true;
        if (hitObject)
            *hitObject = &g->GetGameObject();
        // A graphic without a handler still ends the search: the result is null and the colliders
        // behind it are not tried.
        return FindHandler(&g->GetGameObject(), false);
    }
    caughtByUi = false;
    if (BoxCollider* c = RaycastWorld(world, view, p)) {
        if (hitObject)
            *hitObject = &c->GetGameObject();
        return FindHandler(&c->GetGameObject(), false);
    }
    return nullptr;
}

} // namespace

// Negative values become 0, and with 0 the first move after a press starts the drag, even one of
// no distance.
void SetDragThreshold(int pixels) { State().dragThreshold = std::max(0, pixels); }
int GetDragThreshold() { return State().dragThreshold; }

void InjectPointer(Vector2 screenPixel, bool down)
{
    PointerState& s = State();
    World* world = World::TryCurrent();
    PointerEvent e{screenPixel, s.pressPosition, screenPixel - s.position};
    // Must follow the construction of e, whose delta needs the old position: from (100, 50) to
    // (103, 54) it is (3, 4).
    s.position = screenPixel;
    if (!world)
        return;
    if (down) {
        // A second press without a release first ends the old one at this point, so the earlier
        // handler gets its closing callback before its slot is overwritten.
        if (s.down)
            InjectPointer(screenPixel, false);
        s.down = true;
        s.dragging = false;
        s.pressPosition = screenPixel;
        e.pressPosition = screenPixel;
        // The jump from the last sample to a new press is not movement.
        e.delta = {};
        bool ui = false;
        SceneObject* hit = nullptr;
        Component* handler = HandlerAt(*world, screenPixel, ui, &hit);
        s.press.Set(handler);
        // Often an ancestor of the press handler: with a button inside a scroll list, the button
        // takes the press and the list the drag.
        s.drag.Set(hit && ui ? FindHandler(hit, true) : nullptr);
        if (PointerHandler* h = s.press.Get())
            h->OnPointerDown(e);
        return;
    }
    if (!s.down)
        return;
    s.down = false;
    if (s.dragging) {
        // Only OnEndDrag is due here. A separate press handler already got its OnPointerUp when
        // the drag began.
        s.dragging = false;
        if (PointerHandler* d = s.drag.Get())
            d->OnEndDrag(e);
        s.press.Set(nullptr);
        s.drag.Set(nullptr);
        return;
    }
    // Both the handler and its component are read before the slots are cleared, so callbacks below
    // already find the pointer state released.
    PointerHandler* pressed = s.press.Get();
    Component* pressedComponent = s.press.component;
    s.press.Set(nullptr);
    s.drag.Set(nullptr);
    if (!pressed)
        return;
    pressed->OnPointerUp(e);
    bool ui = false;
    // The search is repeated after OnPointerUp, so a handler that this call destroyed or disabled
    // is not found again and gets no click. The component pointer is followed only once the
    // addresses match.
    if (HandlerAt(*world, screenPixel, ui, nullptr) == pressedComponent && pressed == dynamic_cast<PointerHandler*>(pressedComponent))
        pressed->OnPointerClick(e);
}

void InjectPointerMove(Vector2 screenPixel)
{
    PointerState& s = State();
    PointerEvent e{screenPixel, s.pressPosition, screenPixel - s.position};
    s.position = screenPixel;
    if (!s.down)
        return;
    if (!s.dragging) {
        PointerHandler* d = s.drag.Get();
        const Vector2 moved = screenPixel - s.pressPosition;
        // Measures the straight distance from the press point, not the path travelled. With
        // threshold 10 and a press at (100, 100), a move to (106, 107) is about 9.2 and waits,
        // while (106, 108) is exactly 10 and starts the drag.
        if (!d || std::hypot(moved.x, moved.y) < static_cast<float>(s.dragThreshold))
            return;
        s.dragging = true;
        // The press turns into a drag: the pressed button lets go without a click.
        if (PointerHandler* p = s.press.Get(); p && p != d)
            p->OnPointerUp(e);
        d->OnBeginDrag(e);
    }
    // Looked up again because OnBeginDrag may have removed the handler. The move that starts a
    // drag thus sends both OnBeginDrag and OnDrag.
    if (PointerHandler* d = s.drag.Get())
        d->OnDrag(e);
}

void InjectScroll(Vector2 screenPixel, float lines)
{
    World* world = World::TryCurrent();
    if (!world || lines == 0.0f)
        return;
    // Looks for a handler that wants drags, so OnScroll never reaches one whose WantsDrag is
    // false. World colliders are not tried.
    if (Graphic* g = RaycastUI(*world, View::Current(), screenPixel))
        if (auto* handler = dynamic_cast<PointerHandler*>(FindHandler(&g->GetGameObject(), true)))
            handler->OnScroll(lines);
}

bool IsPointerDown() { return State().down; }

Vector3 GetPointerWorldPosition() { return View::Current().ScreenToWorld(State().position); }

Vector2 GetPointerPosition() { return State().position; }

std::optional<Vector2> GetScreenPoint(const SceneObject& object)
{
    const View view = View::Current();
    if (World* world = World::TryCurrent())
        RenderPass::PrepareCanvases(*world, view);
    if (auto* rt = object.GetComponent<RectTransform>()) {
        const auto c = rt->GetWorldCorners();
        // Takes corners 0 and 2 as diagonal opposites, so their midpoint is the centre even when
        // the rect is rotated.
        const Vector3 centre = (c[0] + c[2]) * 0.5f;
        return view.WorldToScreen(centre);
    }
    if (auto* collider = object.GetComponent<BoxCollider>())
        return view.WorldToScreen(collider->GetWorldCenter());
    if (auto* sprite = object.GetComponent<SpriteRenderer>()) {
        if (auto corners = sprite->GetWorldCorners())
            return view.WorldToScreen(((*corners)[0] + (*corners)[2]) * 0.5f);
    }
    return std::nullopt;
}

std::optional<std::array<Vector2, 2>> GetScreenRect(const SceneObject& object)
{
    const View view = View::Current();
    if (World* world = World::TryCurrent())
        RenderPass::PrepareCanvases(*world, view);
    // Colliders are not considered here, so an object with only a BoxCollider has a screen point
    // but no rectangle.
    std::optional<std::array<Vector3, 4>> corners;
    if (auto* rt = object.GetComponent<RectTransform>())
        corners = rt->GetWorldCorners();
    else if (auto* sprite = object.GetComponent<SpriteRenderer>())
        corners = sprite->GetWorldCorners();
    if (!corners)
        return std::nullopt;
    // Both ends start at a real corner and then grow to an upright box. A diamond with corners (5,
    // 0), (10, 5), (5, 10) and (0, 5) gives {0, 0} and {10, 10}.
    std::array<Vector2, 2> box{view.WorldToScreen((*corners)[0]), view.WorldToScreen((*corners)[0])};
    for (const Vector3& corner : *corners) {
        const Vector2 p = view.WorldToScreen(corner);
        box[0] = {std::min(box[0].x, p.x), std::min(box[0].y, p.y)};
        box[1] = {std::max(box[1].x, p.x), std::max(box[1].y, p.y)};
    }
    return box;
}

Event& BackKey()
{
    static Event event;
    return event;
}

void RaiseBackKey() { BackKey().Invoke(); }

// Sends no callbacks: a pressed or dragged handler hears neither OnPointerUp nor OnEndDrag. The
// last position and the drag threshold are kept.
void ResetPointer()
{
    PointerState& s = State();
    s.down = false;
    s.dragging = false;
    s.press.Set(nullptr);
    s.drag.Set(nullptr);
}

} // namespace Engine::Input
