#pragma once
// Alpha, interactability and raycast blocking for a whole UI subtree; nested groups multiply
// their alpha, and any group that is not interactable or does not block raycasts turns that off
// for everything below it.
#include "engine/core/Component.h"

namespace Engine {

class SceneObject;

class CanvasGroup : public Component {
public:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;

    float GetAlpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha; }
    bool IsInteractable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool GetBlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }

    // Over the object and every object above it (enabled groups only).
    static float EffectiveAlpha(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);
};

} // namespace Engine
