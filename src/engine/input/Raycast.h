#pragma once
// Hit testing for the pointer. UI: the topmost graphic with raycastTarget under the point, in
// reverse draw order (canvases by sorting order, then children before their parent, later
// siblings first); subtrees whose canvas group does not block raycasts, inactive objects and
// points outside a rect mask are skipped. World: the box collider under the point with the
// highest sorting order of its object's renderer, the later in tree order on a tie.
#include "engine/core/Vector3.h"

namespace Engine {

class World;
class Graphic;
class BoxCollider;
class Component;
class SceneObject;
struct View;

namespace Input {

Graphic* RaycastUI(World& world, const View& view, Vector2 screen);
BoxCollider* RaycastWorld(World& world, const View& view, Vector2 screen);
// Whether the point lies inside the graphic's rect.
bool HitsGraphic(const Graphic& graphic, const View& view, Vector2 screen);
// The nearest enabled pointer handler at or above the object (one that wants drags, if asked).
Component* FindHandler(SceneObject* object, bool wantsDrag);

} // namespace Input
} // namespace Engine
