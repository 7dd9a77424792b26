/*
 * Keeps the pattern image in step with the equipped background skin while the component is
 * enabled.
 */
#include "features/skin/UIBackground.h"

#include "engine/core/FieldBinder.h"
#include "engine/render/Image.h"
#include "data/controller/ControllerSkin.h"
#include "ui/SkinSprites.h"

void UIBackground::BindFields(Engine::FieldBinder& binder) { binder.Bind("m_imgPattern", m_imgPattern); }

void UIBackground::OnEnable()
{
    m_listeners.Add(Controller::Skin::m_eventChangeBGSkin, [this] { SetPattern(); });
    // The event reports later changes; this call draws the present skin, including one equipped
    // while the component was disabled.
    SetPattern();
}

void UIBackground::OnDisable() { m_listeners.RemoveAll(); }

void UIBackground::SetPattern()
{
    if (m_imgPattern)
        m_imgPattern->SetSprite(SkinSprites::GetBoardSprite(SKIN_TYPE::BG, Controller::Skin::GetEquipIndex(SKIN_TYPE::BG)));
}
