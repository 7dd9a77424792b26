#pragma once
// Position, rotation (Euler angles in degrees) and scale of a scene object relative to its parent;
// the world pose is derived from the chain of parents. Rotation composes about z, then x, then y.
#include "engine/core/Vector3.h"

namespace Engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GetGameObject() const { return m_owner; }
    Transform* GetParent() const;

    Vector3 GetLocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 position) { m_localPosition = position; }
    Vector3 GetLocalEulerAngles() const { return m_localEuler; }
    void SetLocalEulerAngles(Vector3 angles) { m_localEuler = angles; }
    Vector3 GetLocalScale() const { return m_localScale; }
    void SetLocalScale(Vector3 scale) { m_localScale = scale; }

    Vector3 GetPosition() const;
    void SetPosition(Vector3 position);
    // World angles: the sum of the angles up the chain (exact for rotations about z only).
    Vector3 GetEulerAngles() const;
    void SetEulerAngles(Vector3 angles);
    Vector3 GetLossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

private:
    SceneObject& m_owner;
    Vector3 m_localPosition{};
    Vector3 m_localEuler{};
    Vector3 m_localScale = Vector3::One();
};

} // namespace Engine
