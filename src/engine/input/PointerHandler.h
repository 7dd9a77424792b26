#pragma once
// Components that answer the pointer implement this (buttons, toggles, scroll lists, or game
// components on world objects with a BoxCollider). A press goes to the nearest handler at or
// above the hit object; a click is a release over the same handler.
#include "engine/core/Vector3.h"

namespace Engine {

struct PointerEvent {
    Vector2 position;      // screen pixels, top-left origin
    Vector2 pressPosition; // where the press began
    Vector2 delta;         // since the previous move
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    // Drags (moving the pressed pointer past the drag threshold) go to the nearest handler that
    // wants them; the press then no longer counts as a click.
    virtual bool WantsDrag() const { return false; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // A mouse wheel turned over it: `lines` > 0 scrolls towards the start (up or left).
    virtual void OnScroll(float /*lines*/) {}
};

} // namespace Engine
