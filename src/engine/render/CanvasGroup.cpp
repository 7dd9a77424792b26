/*
 * Answers questions about an object by walking from it up to the root, so its own group counts
 * too. Disabled groups are passed over, and results are worked out afresh on each call.
 */
#include "engine/render/CanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace Engine {

float CanvasGroup::EffectiveAlpha(const SceneObject& object)
{
    float alpha = 1.0f;
    for (const SceneObject* o = &object; o; o = o->GetParent())
        if (const auto* g = o->GetComponent<CanvasGroup>(); g && g->IsEnabled())
            alpha *= g->m_alpha;
    // Two nested groups at 0.5 give 0.25; with no group the result is 1.
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object)
{
    for (const SceneObject* o = &object; o; o = o->GetParent())
        if (const auto* g = o->GetComponent<CanvasGroup>(); g && g->IsEnabled() && !g->m_interactable)
            return false;
    return true;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object)
{
    for (const SceneObject* o = &object; o; o = o->GetParent())
        if (const auto* g = o->GetComponent<CanvasGroup>(); g && g->IsEnabled() && !g->m_blocksRaycasts)
            return false;
    return true;
}

} // namespace Engine
