#pragma once
// A popup with open and close animations: the animator states "PopupOpen", "PopupOpenComplete"
// and "PopupClose" (animations/Popup.json). The end of the open animation calls
// OnCompleteOpenAniamtion, which wires the buttons; Close unwires them at once and plays the close,
// whose end calls OnCompleteCloseAniamtion, which removes the popup through the manager.
// Without an animator (or its states) the popup opens and closes at once.
#include <cstdint>

#include "ui/PopupBase.h"

namespace Engine {
class Animator;
}

class PopupBaseAnimation : public PopupBase {
public:
    enum class POPUP_ANIMATION_STATE : int32_t {
        OPEN_PLAYING_ANIMATION = 0,
        OPEN_COMPLETE = 1,
        CLOSE_PLAYING_ANIMATION = 2,
        CLOSE_COMPLETE = 3,
    };

    Engine::Animator* m_anim = nullptr;
    POPUP_ANIMATION_STATE popupState = POPUP_ANIMATION_STATE::CLOSE_COMPLETE;

    virtual void OnCompleteOpenAniamtion();
    virtual void Close();
    virtual void OnCompleteCloseAniamtion();

    bool IsOpenComplete() const { return popupState == POPUP_ANIMATION_STATE::OPEN_COMPLETE; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};
