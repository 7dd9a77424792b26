#pragma once
// The announcement of one skin opened by a level clear: its kind as the title, its icon, and OK.
// When it has closed, its close action runs (the next announcement, or whatever follows).
#include <functional>

#include "data/Enums.h"
#include "ui/Listeners.h"
#include "ui/PopupBaseAnimation.h"

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

class UIPopupNewSKin : public PopupBaseAnimation {
public:
    Engine::Text* m_textTitle = nullptr;
    Engine::Image* m_imgIcon = nullptr;
    Engine::Text* m_textExplain = nullptr;
    Engine::Button* m_btnOK = nullptr;
    Engine::Text* m_textOK = nullptr;
    std::function<void()> m_onClose;
    SKIN_TYPE m_skinType = SKIN_TYPE::CAP;

    void SetData(SKIN_TYPE skinType, int index, std::function<void()> onClose);
    void SetTranslate();
    void OnClickOK();
    void OnCompleteCloseAniamtion() override;
    void AndroidBackKey() override;
    void AddButtonEvent() override;
    void RemoveButtonEvent() override;
    void BindFields(Engine::FieldBinder& binder) override;

    // Opens the announcement of the first queued skin with onClosed as its close action, and
    // takes it off the queue; false when nothing is queued.
    static bool ShowNextNewSkin(std::function<void()> onClosed);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Listeners m_changeEvents;
    Listeners m_buttons;
};
