/*
 * Shows a translated message with an icon beside it, then closes itself. Enabling sets the text
 * and starts the layout task; the end of the opening animation starts the closing timer. The two
 * tasks are independent, so the popup still closes when the text is not bound.
 */
#include "game/scene/UIPopupNoHint.h"

#include "ui/Labels.h"

#include "data/translate/TranslateManager.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"

#include <algorithm>

void UIPopupNoHint::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_rectIcon", m_rectIcon);
    binder.Bind("m_textNoMoveBall", m_textNoMoveBall);
}

void UIPopupNoHint::OnEnable()
{
    PopupBaseAnimation::OnEnable();
    if (!m_textNoMoveBall)
        return;
    TranslateManager& translate = TranslateManager::Instance();
    m_textNoMoveBall->SetText(translate.GetTranslateText("Normal265"));
    translate.ChangeFont(*m_textNoMoveBall);
    StartTask(SetPosition());
}

Engine::FrameTask UIPopupNoHint::SetPosition()
{
    // The icon's place depends on the text, which was set just before this task started, so layout
    // waits one frame.
    co_await Engine::NextFrame();
    if (!m_rectIcon || !m_textNoMoveBall)
        co_return;
    Labels::PlaceIconBeside(m_rectIcon, m_textNoMoveBall, 5.0f);
}

void UIPopupNoHint::OnCompleteOpenAniamtion()
{
    PopupBaseAnimation::OnCompleteOpenAniamtion();
    StartTask(CloseLater());
}

Engine::FrameTask UIPopupNoHint::CloseLater()
{
    co_await Engine::WaitSeconds(1.0f);
    Close();
}
