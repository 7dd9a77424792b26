#pragma once
// The gem counter: the player's balance beside the gem icon (the target of flying gems), with a
// button over the whole counter that opens the shop while it is enabled.
#include "engine/core/Component.h"
#include "ui/Listeners.h"

namespace Engine {
class Button;
class Text;
class Transform;
} // namespace Engine

class UIGem : public Engine::Component {
public:
    Engine::Button* m_btnShop = nullptr;
    Engine::Text* m_textGemCount = nullptr;
    Engine::SceneObject* m_transGemIcon = nullptr;

    Engine::SceneObject* GetGemIconTrans() const { return m_transGemIcon; }
    void ChangeGem();
    // A disabled shop button ignores taps; the counter stays visible.
    void SetShopButton(bool isActive);
    void OnClickShop();

    // A host's counter, made once from the resource "UIGem" under `parent`; then its shop button
    // is switched on or off. Null when the parent or the resource is missing.
    static UIGem* CreateOnce(UIGem*& counter, Engine::SceneObject* parent, bool isShopButton);

    void BindFields(Engine::FieldBinder& binder) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Listeners m_listeners;
};
