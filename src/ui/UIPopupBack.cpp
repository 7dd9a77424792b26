/*
 * Paints the shared backdrop black at the asked alpha and sets whether it catches touches; with no
 * image bound, setting does nothing and the getters answer 0 and false.
 */
#include "ui/UIPopupBack.h"

#include "engine/core/FieldBinder.h"
#include "engine/render/Image.h"

void UIPopupBack::BindFields(Engine::FieldBinder& binder) { binder.Bind("m_imgBack", m_imgBack); }

void UIPopupBack::SetBack(float alpha, bool isRaycastTarget)
{
    if (!m_imgBack)
        return;
    m_imgBack->SetColor(Engine::Color(0.0f, 0.0f, 0.0f, alpha));
    m_imgBack->m_raycastTarget = isRaycastTarget;
}

float UIPopupBack::GetAlpha() const { return m_imgBack ? m_imgBack->GetAlpha() : 0.0f; }

bool UIPopupBack::IsRaycastTarget() const { return m_imgBack && m_imgBack->m_raycastTarget; }
