#pragma once
// The tutorial of levels 1 and 2: a line of text and a hand that points at the next bottle or ball.
// A plain popup; the game scene controller moves the hand after every tap that passed.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "ui/PopupBase.h"

namespace Engine {
class Text;
class Image;
class SceneObject;
} // namespace Engine

class UIPopupTutorial : public PopupBase {
public:
    Engine::Text* m_textTutorial = nullptr;
    Engine::Image* m_imgHand = nullptr;

    // Hides the hand; when active, 0.2 s later shows it at the popup-local point of worldPosi and
    // grows it in: scale 1.5 -> 1 and alpha 0 -> 1 over 0.3 s.
    void SetHand(bool isActive, Engine::Vector3 worldPosi);
    bool IsHandShown() const;

    void BindFields(Engine::FieldBinder& binder) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetText();
    Engine::FrameTask ShowHand(Engine::Vector3 worldPosi);

    Engine::TaskHandle m_taskHand;
    Engine::EventHandle m_languageListener = 0;
};
