/*
 * Shows the tutorial text and a hand that fades in over a given world point. The text is set on
 * enable and again on each language change while the popup is enabled. SetHand hides the hand and
 * stops the previous task before it starts a new one, so only the latest target is shown.
 */
#include "game/scene/UIPopupTutorial.h"

#include "data/controller/ControllerSetting.h"
#include "data/translate/TranslateManager.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "util/Tween.h"

void UIPopupTutorial::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_textTutorial", m_textTutorial);
    binder.Bind("m_imgHand", m_imgHand);
}

void UIPopupTutorial::OnEnable()
{
    SetText();
    m_languageListener = Controller::Setting::m_eventChangeLanguage.Add([this] { SetText(); });
}

void UIPopupTutorial::OnDisable()
{
    // The listener captures this popup, so it must be removed here; otherwise a language change
    // would still call into it.
    Controller::Setting::m_eventChangeLanguage.Remove(m_languageListener);
    if (m_imgHand)
        m_imgHand->GetGameObject().SetActive(false);
}

void UIPopupTutorial::SetText()
{
    if (!m_textTutorial)
        return;
    TranslateManager& translate = TranslateManager::Instance();
    m_textTutorial->SetText(translate.GetTranslateText("Normal272"));
    translate.ChangeFont(*m_textTutorial);
}

// Stays false during the short delay before the hand appears, even though a target has been set.
bool UIPopupTutorial::IsHandShown() const { return m_imgHand && m_imgHand->GetGameObject().IsActiveSelf(); }

void UIPopupTutorial::SetHand(bool isActive, Engine::Vector3 worldPosi)
{
    if (m_imgHand)
        m_imgHand->GetGameObject().SetActive(false);
    // Without this, an earlier ShowHand still waiting could place the hand at its old target.
    StopTask(m_taskHand);
    if (isActive && IsActiveAndEnabled())
        m_taskHand = StartTask(ShowHand(worldPosi));
}

// The point is taken by value because the task runs on after SetHand has returned.
Engine::FrameTask UIPopupTutorial::ShowHand(Engine::Vector3 worldPosi)
{
    co_await Engine::WaitSeconds(0.2f);
    if (!m_imgHand)
        co_return;
    Engine::SceneObject& hand = m_imgHand->GetGameObject();
    // The canvas is placed over the camera's view when it is drawn; place it now so that the
    // world point converts into this frame's canvas space.
    if (Engine::Canvas* canvas = Engine::Canvas::Of(GetGameObject()))
        canvas->ApplyView(Engine::View::Current());
    Engine::Vector3 local = GetTransform().InverseTransformPoint(worldPosi);
    // Flattens the point onto the popup's own plane, dropping the depth of the board.
    local.z = 0.0f;
    // A local position counts from the direct parent. When the hand sits deeper than the popup
    // itself, the flattened point goes back through world space into that parent's space.
    if (Engine::SceneObject* parent = hand.GetParent(); parent && parent != &GetGameObject())
        local = parent->GetTransform().InverseTransformPoint(GetTransform().TransformPoint(local));
    hand.GetTransform().SetLocalPosition(local);
    hand.SetActive(true);
    co_await Util::Tween::TweenFloat(0.0f, 1.0f, 0.3f, false, Util::EasingCurve::EASING_TYPE::linear, {}, [this](float value) {
        // The hand shrinks from 1.5 to 1 as it fades in; halfway, its scale is 1.25 and its alpha
        // 0.5.
        const float scale = 1.5f - 0.5f * value;
        m_imgHand->GetTransform().SetLocalScale({scale, scale, 1.0f});
        m_imgHand->SetAlpha(value);
    });
}
