#pragma once
// The European consent panel: a welcome, the terms with an accept toggle and a link to the privacy
// policy, and a withdraw question shown when OK is pressed without accepting (Yes goes back to the
// terms, No keeps the consent and goes on). Accepting stores "TermEU" and leaves for the title.
#include "engine/core/Component.h"
#include "ui/Listeners.h"

namespace Engine {
class Button;
class SceneObject;
class Text;
class Toggle;
} // namespace Engine

class UITermEU : public Engine::Component {
public:
    Engine::SceneObject* m_objWelcome = nullptr;
    Engine::SceneObject* m_objTerm = nullptr;
    Engine::SceneObject* m_objWithdraw = nullptr;
    Engine::Toggle* m_toggleAccept = nullptr;
    Engine::Button* m_btnPolicy = nullptr;
    Engine::Button* m_btnOK = nullptr;
    Engine::Button* m_btnWithdrawYes = nullptr;
    Engine::Button* m_btnWithdrawNo = nullptr;
    // Texts of the three parts.
    Engine::Text* m_textWelcomeTitle = nullptr;
    Engine::Text* m_textWelcome = nullptr;
    Engine::Text* m_textTerm = nullptr;
    Engine::Text* m_textAccept = nullptr;
    Engine::Text* m_textPolicy = nullptr;
    Engine::Text* m_textOK = nullptr;
    Engine::Text* m_textWithdrawTitle = nullptr;
    Engine::Text* m_textWithdraw = nullptr;
    Engine::Text* m_textWithdrawYes = nullptr;
    Engine::Text* m_textWithdrawNo = nullptr;

    void BindFields(Engine::FieldBinder& binder) override;
    void OnClickPolicy();
    void OnClickOK();
    void OnClickWithdrawYes();
    void OnClickWithdrawNo();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowTerms(bool show);
    Listeners m_buttons;
};
