#pragma once
// A toggle: a click flips isOn and raises onValueChanged with the new value. Its checkmark (an
// object below it, named in m_checkmarkName, default "Checkmark") is shown while it is on.
#include <string>

#include "engine/core/Event.h"
#include "engine/render/Selectable.h"

namespace Engine {

class SceneObject;

class Toggle : public Selectable {
public:
    EventOf<bool> m_onValueChanged;
    std::string m_checkmarkName = "Checkmark";

    bool GetIsOn() const { return m_isOn; }
    // Sets the value; onValueChanged runs only when it changes and `notify` is set.
    void SetIsOn(bool on, bool notify = true);
    EventOf<bool>& OnValueChanged() { return m_onValueChanged; }

    void OnPointerClick(const PointerEvent&) override;

protected:
    void OnEnable() override;

private:
    void ShowCheckmark();
    bool m_isOn = false;
};

} // namespace Engine
