/*
 * Fills the message box, remembers which way out was taken and runs the callback of that way once
 * the close animation has ended. SetData stores the callbacks; a click or the back key then sets
 * m_selectType and calls Close, and OnCompleteCloseAniamtion picks the callback from m_selectType.
 * The popup object is cached and reused, so SetData has to follow each opening, or the texts of
 * the previous use are still there.
 */
#include "ui/popup/UIPopupNotice.h"

#include "data/translate/TranslateManager.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Button.h"
#include "engine/render/Text.h"
#include "services/sound/SoundManager.h"
#include "ui/Labels.h"
#include "ui/UIManager.h"

void UIPopupNotice::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_textTitle", m_textTitle);
    binder.Bind("m_textContents", m_textContents);
    binder.Bind("m_btnYes", m_btnYes);
    binder.Bind("m_textYes", m_textYes);
    binder.Bind("m_btnNo", m_btnNo);
    binder.Bind("m_textNo", m_textNo);
    binder.Bind("m_btnOK", m_btnOK);
    binder.Bind("m_textOK", m_textOK);
}

namespace {

void SetActive(Engine::Button* button, bool active)
{
    if (button)
        button->GetGameObject().SetActive(active);
}

} // namespace

void UIPopupNotice::SetData(bool isOK, const std::string& title, const std::string& contents, Action actionYes,
                            Action actionNo, Action actionOK, Action actionClose, const std::string& strYes,
                            const std::string& strNo, const std::string& strOK)
{
    SetActive(m_btnOK, isOK);
    SetActive(m_btnYes, !isOK);
    SetActive(m_btnNo, !isOK);

    m_actionYes = std::move(actionYes);
    m_actionNo = std::move(actionNo);
    m_actionOK = std::move(actionOK);
    m_actionClose = std::move(actionClose);
    // Reset for the reused object: a close that no button started must run actionClose, not the
    // choice left over from the last use.
    m_selectType = SELECT_TYPE::CLOSE;

    const TranslateManager& translate = TranslateManager::Instance();
    Labels::Set(m_textTitle, title);
    Labels::Set(m_textContents, contents);
    Labels::Set(m_textYes, strYes.empty() ? translate.GetTranslateText("Normal11") : strYes);
    Labels::Set(m_textNo, strNo.empty() ? translate.GetTranslateText("Normal12") : strNo);
    Labels::Set(m_textOK, strOK.empty() ? translate.GetTranslateText("Normal09") : strOK);
}

UIPopupNotice* UIPopupNotice::OpenOK(const std::string& titleKey, const std::string& contentsKey)
{
    UIPopupNotice* notice = UIManager::Instance().OpenPopup<UIPopupNotice>(0.9f, true, true);
    if (notice) {
        const TranslateManager& translate = TranslateManager::Instance();
        notice->SetData(true, translate.GetTranslateText(titleKey), translate.GetTranslateText(contentsKey));
    }
    return notice;
}

void UIPopupNotice::AddButtonEvent()
{
    // Emptied first, so that a second call cannot wire a button twice.
    m_buttons.RemoveAll();
    m_buttons.AddClicks(this, {{m_btnYes, &UIPopupNotice::OnClickYes},
                               {m_btnNo, &UIPopupNotice::OnClickNo},
                               {m_btnOK, &UIPopupNotice::OnClickOK}});
}

void UIPopupNotice::RemoveButtonEvent() { m_buttons.RemoveAll(); }

void UIPopupNotice::OnDisable()
{
    m_buttons.RemoveAll();
    PopupBaseAnimation::OnDisable();
}

// Shared by the three buttons. For a click on No, m_selectType becomes NO here, and m_actionNo is
// what runs when the close animation ends.
void UIPopupNotice::Select(SELECT_TYPE type)
{
    // A choice is taken once: the buttons are unwired as the close starts.
    if (!IsOpenComplete())
        return;
    SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::button);
    m_selectType = type;
    Close();
}

void UIPopupNotice::OnClickYes() { Select(SELECT_TYPE::YES); }
void UIPopupNotice::OnClickNo() { Select(SELECT_TYPE::NO); }
void UIPopupNotice::OnClickOK() { Select(SELECT_TYPE::OK); }

void UIPopupNotice::AndroidBackKey()
{
    if (!IsOpenComplete())
        return;
    // The back key is not taken as a No, even when the Yes/No pair is showing: it has its own
    // callback.
    m_selectType = SELECT_TYPE::CLOSE;
    Close();
}

void UIPopupNotice::OnCompleteCloseAniamtion()
{
    // Taken before closing: the callback may reopen this very notice with new data.
    Action action;
    switch (m_selectType) {
    case SELECT_TYPE::YES: action = std::move(m_actionYes); break;
    case SELECT_TYPE::NO: action = std::move(m_actionNo); break;
    case SELECT_TYPE::OK: action = std::move(m_actionOK); break;
    case SELECT_TYPE::CLOSE: action = std::move(m_actionClose); break;
    }
    // Drops the callbacks that were not chosen, with whatever they captured. This must stay ahead
    // of action(), which may call SetData again; clearing afterwards would wipe the new callbacks.
    m_actionYes = m_actionNo = m_actionOK = m_actionClose = {};
    PopupBaseAnimation::OnCompleteCloseAniamtion();
    if (action)
        action();
}
