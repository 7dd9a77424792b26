#pragma once
// Re-parents a scene object and sets its local pose in one call, in this order: parent, position,
// rotation (0, 0, 0), scale (1, 1, 1). The world pose is not kept.
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace Util::Transform {

// A null root makes the target a root object of the world.
void SetParent(Engine::Transform& target, Engine::Transform* root);
// Sets `position` as the world position when `isWorld`, else as the local position.
void SetParent(Engine::Transform& target, Engine::Transform* root, bool isWorld, Engine::Vector3 position);

} // namespace Util::Transform
