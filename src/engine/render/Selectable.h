#pragma once
// Base of buttons and toggles: interactable flag (combined with the enclosing canvas groups) and
// the visual press state, shown as a tint of the target graphic (by default the object's first
// graphic): pressed while the pointer holds it, faded while not interactable.
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/input/PointerHandler.h"

namespace Engine {

class Graphic;

class Selectable : public Component, public PointerHandler {
public:
    bool m_interactable = true;
    Color m_pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Color m_disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    bool GetInteractable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    // Interactable itself, enabled, active and allowed by every enclosing canvas group.
    bool IsInteractable() const;
    bool IsPressed() const { return m_pressed; }

    Graphic* GetTargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { m_target = graphic; }

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;

protected:
    void OnEnable() override { RefreshTint(); }
    void OnDisable() override;
    void LateUpdate() override { RefreshTint(); }
    void RefreshTint();

private:
    Graphic* m_target = nullptr;
    bool m_pressed = false;
};

} // namespace Engine
