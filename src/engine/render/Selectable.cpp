/*
 * Tracks whether a pointer holds the control and shows that, with its interactable state, as a
 * tint on one graphic. State changes end in RefreshTint, which works the tint out afresh, and
 * LateUpdate repeats it so that changes in enclosing canvas groups show too.
 */
#include "engine/render/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Graphic.h"

namespace Engine {

void Selectable::SetInteractable(bool interactable)
{
    m_interactable = interactable;
    if (!interactable)
        m_pressed = false;
    RefreshTint();
}

bool Selectable::IsInteractable() const
{
    return m_interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

Graphic* Selectable::GetTargetGraphic() const { return m_target ? m_target : GetGameObject().GetComponent<Graphic>(); }

void Selectable::OnPointerDown(const PointerEvent&)
{
    if (!IsInteractable())
        return;
    m_pressed = true;
    RefreshTint();
}

void Selectable::OnPointerUp(const PointerEvent&)
{
    m_pressed = false;
    RefreshTint();
}

void Selectable::OnDisable()
{
    m_pressed = false;
    if (Graphic* g = GetTargetGraphic())
        g->m_stateTint = Color::White();
}

void Selectable::RefreshTint()
{
    Graphic* g = GetTargetGraphic();
    if (!g)
        return;
    // Not being interactable outranks being pressed, so a held control shows the disabled tint
    // once its group forbids interaction.
    if (!IsInteractable())
        g->m_stateTint = m_disabledTint;
    else if (m_pressed)
        g->m_stateTint = m_pressedTint;
    else
        g->m_stateTint = Color::White();
}

} // namespace Engine
