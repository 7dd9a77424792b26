#pragma once
// A box in the world (in its object's local units, centred at the offset) that catches taps the
// UI did not catch. Handlers on its object (PointerHandler) hear the press, release and click.
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace Engine {

class BoxCollider : public Component {
public:
    Vector2 m_size{1.0f, 1.0f};
    Vector2 m_offset{};

    bool ContainsWorldPoint(Vector3 world) const;
    Vector3 GetWorldCenter() const;
};

} // namespace Engine
