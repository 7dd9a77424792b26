/*
 * Sends taps and scripted clicks through one interactable check.
 */
#include "engine/render/Button.h"

namespace Engine {

void Button::Click()
{
    if (IsInteractable())
        m_onClick.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

} // namespace Engine
