#pragma once
// A button: onClick runs when the pointer is released over the button it was pressed on, while
// the button is interactable.
#include "engine/core/Event.h"
#include "engine/render/Selectable.h"

namespace Engine {

class Button : public Selectable {
public:
    Event m_onClick;

    Event& OnClick() { return m_onClick; }
    // Clicks the button as a tap would (when interactable).
    void Click();

    void OnPointerClick(const PointerEvent&) override;
};

} // namespace Engine
