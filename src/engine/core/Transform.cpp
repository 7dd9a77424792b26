/*
 * Converts points, angles and scales between a node's local space and the world by recursing
 * through the parent chain. Nothing is cached, so a changed ancestor shows in the next query, and
 * each query costs one step per level. The setters turn a world value into a local one using the
 * parent's current pose, so set the parent first.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"

namespace Engine {
namespace {

// Rotates a vector by Euler angles in degrees: z first, then x, then y.
Vector3 Rotate(Vector3 v, Vector3 euler)
{
    constexpr float toRad = std::numbers::pi_v<float> / 180.0f;
    if (euler.z != 0.0f) {
        const float c = std::cos(euler.z * toRad), s = std::sin(euler.z * toRad);
        v = {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
    }
    if (euler.x != 0.0f) {
        const float c = std::cos(euler.x * toRad), s = std::sin(euler.x * toRad);
        v = {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
    }
    if (euler.y != 0.0f) {
        const float c = std::cos(euler.y * toRad), s = std::sin(euler.y * toRad);
        v = {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
    }
    return v;
}

// Undoes Rotate by turning back about y, x and z, the opposite order; rotations about different
// axes do not commute.
Vector3 RotateInverse(Vector3 v, Vector3 euler)
{
    constexpr float toRad = std::numbers::pi_v<float> / 180.0f;
    if (euler.y != 0.0f) {
        const float c = std::cos(euler.y * toRad), s = std::sin(euler.y * toRad);
        v = {v.x * c - v.z * s, v.y, v.x * s + v.z * c};
    }
    if (euler.x != 0.0f) {
        const float c = std::cos(euler.x * toRad), s = std::sin(euler.x * toRad);
        v = {v.x, v.y * c + v.z * s, -v.y * s + v.z * c};
    }
    if (euler.z != 0.0f) {
        const float c = std::cos(euler.z * toRad), s = std::sin(euler.z * toRad);
        v = {v.x * c + v.y * s, -v.x * s + v.y * c, v.z};
    }
    return v;
}

// An axis scaled to 0 has lost its coordinate, so the inverse yields 0 there.
float SafeDiv(float a, float b) { return b != 0.0f ? a / b : 0.0f; }

} // namespace

Transform* Transform::GetParent() const
{
    SceneObject* parent = m_owner.GetParent();
    return parent ? &parent->GetTransform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const
{
    // Scale, then rotate, then move. With position (10, 0, 0), z angle 90 and scale 2, the point
    // (1, 0, 0) becomes (2, 0, 0), (0, 2, 0) and finally (10, 2, 0).
    Vector3 p = m_localPosition + Rotate(Vector3::Scale(local, m_localScale), m_localEuler);
    if (const Transform* parent = GetParent())
        return parent->TransformPoint(p);
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const
{
    Vector3 p = world;
    // The ancestors are undone first, from the root down, which brings the point into the parent's
    // space before this node's own steps are reversed.
    if (const Transform* parent = GetParent())
        p = parent->InverseTransformPoint(world);
    p = RotateInverse(p - m_localPosition, m_localEuler);
    return {SafeDiv(p.x, m_localScale.x), SafeDiv(p.y, m_localScale.y), SafeDiv(p.z, m_localScale.z)};
}

Vector3 Transform::GetPosition() const
{
    // The local position is already in the parent's space, so the node's own rotation and scale
    // play no part.
    if (const Transform* parent = GetParent())
        return parent->TransformPoint(m_localPosition);
    return m_localPosition;
}

void Transform::SetPosition(Vector3 position)
{
    if (const Transform* parent = GetParent())
        m_localPosition = parent->InverseTransformPoint(position);
    else
        m_localPosition = position;
}

Vector3 Transform::GetEulerAngles() const
{
    if (const Transform* parent = GetParent())
        return parent->GetEulerAngles() + m_localEuler;
    return m_localEuler;
}

void Transform::SetEulerAngles(Vector3 angles)
{
    // Mirrors the sum in GetEulerAngles: world 90 under a parent at 30 stores 60. Angles are not
    // wrapped to 360.
    if (const Transform* parent = GetParent())
        m_localEuler = angles - parent->GetEulerAngles();
    else
        m_localEuler = angles;
}

Vector3 Transform::GetLossyScale() const
{
    if (const Transform* parent = GetParent())
        return Vector3::Scale(parent->GetLossyScale(), m_localScale);
    return m_localScale;
}

} // namespace Engine
