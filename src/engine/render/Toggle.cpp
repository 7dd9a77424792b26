/*
 * Keeps a toggle's value and its checkmark's active state in step, whether the change comes from a
 * click, a caller or the component being enabled.
 */
#include "engine/render/Toggle.h"

#include "engine/core/SceneObject.h"

namespace Engine {

void Toggle::SetIsOn(bool on, bool notify)
{
    const bool changed = on != m_isOn;
    m_isOn = on;
    // Done even when the value is unchanged, and before the handlers run, so they find the mark
    // already updated.
    ShowCheckmark();
    if (changed && notify)
        m_onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEvent&)
{
    if (IsInteractable())
        SetIsOn(!m_isOn);
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    ShowCheckmark();
}

void Toggle::ShowCheckmark()
{
    if (m_checkmarkName.empty())
        return;
    if (SceneObject* mark = GetGameObject().FindDeep(m_checkmarkName))
        mark->SetActive(m_isOn);
}

} // namespace Engine
