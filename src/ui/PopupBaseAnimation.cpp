/*
 * Moves a popup through its open and close animations, with popupState following each step. Both
 * completion handlers are reached by a message or, when Play fails, by a direct call, so a popup
 * without animations still gets its buttons and still leaves the manager's open list.
 */
#include "ui/PopupBaseAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "ui/UIManager.h"

void PopupBaseAnimation::OnCreate()
{
    if (!m_anim)
        m_anim = GetGameObject().GetComponent<Engine::Animator>();
    BindMessage("OnCompleteOpenAniamtion", [this] { OnCompleteOpenAniamtion(); });
    BindMessage("OnCompleteCloseAniamtion", [this] { OnCompleteCloseAniamtion(); });
}

void PopupBaseAnimation::OnEnable()
{
    popupState = POPUP_ANIMATION_STATE::OPEN_PLAYING_ANIMATION;
    if (!m_anim || !m_anim->Play("PopupOpen")) {
        Engine::Log::Warning("Popup " + GetGameObject().GetName() + " has no open animation: opened at once");
        OnCompleteOpenAniamtion();
    }
}

void PopupBaseAnimation::OnCompleteOpenAniamtion()
{
    popupState = POPUP_ANIMATION_STATE::OPEN_COMPLETE;
    if (m_anim)
        m_anim->Play("PopupOpenComplete");
    AddButtonEvent();
}

void PopupBaseAnimation::Close()
{
    popupState = POPUP_ANIMATION_STATE::CLOSE_PLAYING_ANIMATION;
    const bool playing = m_anim && m_anim->Play("PopupClose");
    // The buttons are unwired before the direct completion call below, because that call
    // deactivates the popup through UIManager.
    RemoveButtonEvent();
    if (!playing)
        OnCompleteCloseAniamtion();
}

void PopupBaseAnimation::OnCompleteCloseAniamtion()
{
    UIManager::Instance().ClosePopup(this);
}

void PopupBaseAnimation::OnDisable()
{
    // Set here rather than in Close, so a popup deactivated by other means also counts as closed.
    popupState = POPUP_ANIMATION_STATE::CLOSE_COMPLETE;
}
