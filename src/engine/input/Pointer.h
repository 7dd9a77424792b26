#pragma once
// The pointer (mouse or single touch) and the back key. Real clicks and scripted taps both go
// through InjectPointer: a press goes to the topmost UI graphic that catches raycasts, or to the
// world colliders under it when no UI caught it; buttons act on release over them.
#include <array>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Vector3.h"

namespace Engine {
class SceneObject;
}

namespace Engine::Input {

// A pointer sample in screen pixels, top-left origin.
void InjectPointer(Vector2 screenPixel, bool down);
// A move of the pressed pointer (drags of scroll lists).
void InjectPointerMove(Vector2 screenPixel);

// A mouse wheel turned at a point: the nearest scroll list under it scrolls.
void InjectScroll(Vector2 screenPixel, float lines);

bool IsPointerDown();
// The last pointer position in screen pixels, top-left origin.
Vector2 GetPointerPosition();
// The same through the main camera, in world units.
Vector3 GetPointerWorldPosition();

// The centre of a UI rect, or of a world object's collider (or its sprite), in screen pixels with
// a top-left origin; none when the object shows nothing that can be located.
std::optional<Vector2> GetScreenPoint(const SceneObject& object);
// The screen rectangle (pixels, top-left origin) that the object's rect or sprite covers, as
// {min, max}; none for an object with neither.
std::optional<std::array<Vector2, 2>> GetScreenRect(const SceneObject& object);

// Raised on Escape and on the phone back key.
Event& BackKey();
void RaiseBackKey();

// Pixels the pressed pointer must move before a drag starts (default 10).
void SetDragThreshold(int pixels);
int GetDragThreshold();

// Forgets the pressed state (a new scene, tests).
void ResetPointer();

} // namespace Engine::Input
