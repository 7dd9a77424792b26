/*
 * Gives a scene object a new parent and overwrites its local pose, with both overloads sharing the
 * helpers for the parent and for rotation and scale.
 */
#include "util/Transform.h"

#include "engine/core/SceneObject.h"

namespace Util::Transform {
namespace {

void Reparent(Engine::Transform& target, Engine::Transform* root)
{
    target.GetGameObject().SetParent(root ? &root->GetGameObject() : nullptr, false);
}

void ResetRotationAndScale(Engine::Transform& target)
{
    target.SetLocalEulerAngles(Engine::Vector3::Zero());
    target.SetLocalScale(Engine::Vector3::One());
}

} // namespace

void SetParent(Engine::Transform& target, Engine::Transform* root)
{
    Reparent(target, root);
    target.SetLocalPosition(Engine::Vector3::Zero());
    ResetRotationAndScale(target);
}

void SetParent(Engine::Transform& target, Engine::Transform* root, bool isWorld, Engine::Vector3 position)
{
    // The parent comes first because local values count from it; a position set earlier would
    // shift as the object changes parent.
    Reparent(target, root);
    if (isWorld)
        target.SetPosition(position);
    else
        target.SetLocalPosition(position);
    ResetRotationAndScale(target);
}

} // namespace Util::Transform
