/*
 * Tests points in the object's local space, so its transform applies to the box too.
 */
#include "engine/input/BoxCollider.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace Engine {

bool BoxCollider::ContainsWorldPoint(Vector3 world) const
{
    // The object's own z replaces the point's, so depth plays no part.
    const Vector3 local = GetTransform().InverseTransformPoint({world.x, world.y, GetTransform().GetPosition().z});
    return std::abs(local.x - m_offset.x) <= m_size.x * 0.5f && std::abs(local.y - m_offset.y) <= m_size.y * 0.5f;
}

Vector3 BoxCollider::GetWorldCenter() const { return GetTransform().TransformPoint({m_offset.x, m_offset.y, 0.0f}); }

} // namespace Engine
