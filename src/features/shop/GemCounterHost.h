#pragma once
// Hosts of a gem counter (the title, the reward popups, the shop, the result, the gem effect)
// create it once from the resource "UIGem" and place it under their own parent.
namespace Engine {
class SceneObject;
}
class UIGem;

namespace GemCounterHost {

// Creates the counter into `counter` unless it exists already; the shop button on or off.
void Create(UIGem*& counter, Engine::SceneObject* parent, bool isShopButton);

} // namespace GemCounterHost
