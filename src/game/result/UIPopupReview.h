#pragma once
// The store-review prompt, shown after the first clear of level 11 (once in a player's career, as
// a first clear happens once). OK opens the game's store page; Later and the back key, once the
// prompt is fully open, close it.
#include "ui/Listeners.h"
#include "ui/PopupBaseAnimation.h"

namespace Engine {
class Button;
class Text;
} // namespace Engine

class UIPopupReview : public PopupBaseAnimation {
public:
    Engine::Text* m_textTitle = nullptr;
    Engine::Text* m_textExplain = nullptr;
    Engine::Button* m_btnLater = nullptr;
    Engine::Text* m_textLater = nullptr;
    Engine::Button* m_btnOK = nullptr;
    Engine::Text* m_textOK = nullptr;

    static void Open();
    // The store page of this platform (configuration); empty where none is set.
    static std::string GetStoreURL();

    void AndroidBackKey() override;
    void AddButtonEvent() override;
    void RemoveButtonEvent() override;
    void BindFields(Engine::FieldBinder& binder) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClickLater();
    void OnClickOK();
    void SetTranslate();
    Listeners m_changeEvents;
    Listeners m_buttons;
};
