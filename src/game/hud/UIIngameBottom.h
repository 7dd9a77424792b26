#pragma once
// The bottom bar of the game scene: undo and hint. Each shows the owned count as a badge, or an
// advertisement icon when none is left; pressing it then shows a rewarded advertisement that
// refills the item (the player presses again to use one).
#include "data/Enums.h"
#include "ui/Listeners.h"
#include "engine/core/Component.h"

namespace Engine {
class Button;
class Text;
class SceneObject;
} // namespace Engine
class GameManager;

class UIIngameBottom : public Engine::Component {
public:
    GameManager* m_gameManager = nullptr;
    Engine::Button* m_btnUndo = nullptr;
    Engine::Text* m_textUndoCount = nullptr;
    Engine::SceneObject* m_objUndoCount = nullptr;
    Engine::SceneObject* m_objUndoAdsIcon = nullptr;
    Engine::Button* m_btnHint = nullptr;
    Engine::Text* m_textHintCount = nullptr;
    Engine::SceneObject* m_objHintCount = nullptr;
    Engine::SceneObject* m_objHintAdsIcon = nullptr;

    void OnClickUndo();
    void OnClickHint();
    void SetItemCount();
    void BindFields(Engine::FieldBinder& binder) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Use one item of `type` through `use` (the scene's undo or hint), or refill it by an
    // advertisement when none is left.
    void UseOrRefill(ITEM_TYPE type, bool (GameManager::*use)());
    Listeners m_listeners;
};
