#pragma once
// "No ball can be moved": a small self-closing popup shown when a hint finds no useful pour.
// Its icon and text sit side by side, laid out one frame after the text is set; one second after
// it has finished opening it closes itself.
#include "engine/core/Event.h"
#include "ui/PopupBaseAnimation.h"

namespace Engine {
class Text;
class RectTransform;
} // namespace Engine

class UIPopupNoHint : public PopupBaseAnimation {
public:
    Engine::RectTransform* m_rectIcon = nullptr;
    Engine::Text* m_textNoMoveBall = nullptr;

    void OnCompleteOpenAniamtion() override;
    void BindFields(Engine::FieldBinder& binder) override;

protected:
    void OnEnable() override;

private:
    Engine::FrameTask SetPosition();
    Engine::FrameTask CloseLater();
};
