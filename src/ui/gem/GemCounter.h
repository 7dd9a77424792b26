#pragma once
// Places a gem counter in a screen or popup: the "UIGem" resource instantiated once, its shop
// button switched on or off, and re-parented under the host's own parent.
class UIGem;
namespace Engine {
class SceneObject;
}

namespace GemCounter {

// The counter already placed (returned as is), or a new one under `parent`; null when the
// resource is missing (logged by the loader).
UIGem* Place(UIGem* existing, Engine::SceneObject* parent, bool isShopButton);

} // namespace GemCounter
