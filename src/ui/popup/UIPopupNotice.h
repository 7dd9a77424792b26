#pragma once
// The game's one message box: a single OK button, or a Yes/No pair. Each way of leaving it (Yes,
// No, OK, or the back key) has its own callback, which runs after the notice has closed, so a
// callback may open another popup or change the scene.
//
//   auto* notice = UIManager::Instance().OpenPopup<UIPopupNotice>(0.9f, true, true);
//   notice->SetData(true, title, text);      // OK only, no callbacks
#include <cstdint>
#include <functional>
#include <string>

#include "ui/Listeners.h"
#include "ui/PopupBaseAnimation.h"

namespace Engine {
class Button;
class Text;
} // namespace Engine

class UIPopupNotice : public PopupBaseAnimation {
public:
    enum class SELECT_TYPE : int32_t { YES = 0, NO = 1, OK = 2, CLOSE = 3 };
    using Action = std::function<void()>;

    Engine::Text* m_textTitle = nullptr;
    Engine::Text* m_textContents = nullptr;
    Engine::Button* m_btnYes = nullptr;
    Engine::Text* m_textYes = nullptr;
    Engine::Button* m_btnNo = nullptr;
    Engine::Text* m_textNo = nullptr;
    Engine::Button* m_btnOK = nullptr;
    Engine::Text* m_textOK = nullptr;
    SELECT_TYPE m_selectType = SELECT_TYPE::CLOSE;
    Action m_actionYes, m_actionNo, m_actionOK, m_actionClose;

    // Empty button labels take their default texts (Yes, No, OK in the current language).
    void SetData(bool isOK, const std::string& title, const std::string& contents, Action actionYes = {},
                 Action actionNo = {}, Action actionOK = {}, Action actionClose = {}, const std::string& strYes = {},
                 const std::string& strNo = {}, const std::string& strOK = {});

    // The OK-only notice with translated title and text and no callbacks.
    static UIPopupNotice* OpenOK(const std::string& titleKey, const std::string& contentsKey);

    void OnClickYes();
    void OnClickNo();
    void OnClickOK();
    void AndroidBackKey() override;
    void AddButtonEvent() override;
    void RemoveButtonEvent() override;
    void OnCompleteCloseAniamtion() override;
    void BindFields(Engine::FieldBinder& binder) override;

protected:
    void OnDisable() override;

private:
    void Select(SELECT_TYPE type);
    Listeners m_buttons;
};
