#pragma once
// The short "cleared" banner between the finished board and the result popup: it opens with the
// exclamation sound, stays one second of game time once open, closes, and its close opens the
// result popup.
#include "ui/PopupBaseAnimation.h"

namespace Engine {
class Text;
}

class UIPopupClear : public PopupBaseAnimation {
public:
    Engine::Text* m_textClear = nullptr;
    Engine::Text* m_textLevel = nullptr;

    static constexpr float kShowSeconds = 1.0f;

    // Opens the banner over the game (no dimming, touches caught).
    static void Open();

    void OnCompleteOpenAniamtion() override;
    void OnCompleteCloseAniamtion() override;
    void BindFields(Engine::FieldBinder& binder) override;

protected:
    void OnEnable() override;

private:
    Engine::FrameTask CloseLater();
};
