/*
 * Shows the terms panel that applies to the user, or neither.
 */
#include "features/terms/SceneTerm.h"

#include "data/controller/ControllerUser.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/SceneObject.h"

void SceneTerm::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_objKorean", m_objKorean);
    binder.Bind("m_objEurope", m_objEurope);
}

void SceneTerm::OnEnable()
{
    SceneBase::OnEnable();
    // Both panels are hidden first, whatever state they were loaded in.
    if (m_objKorean)
        m_objKorean->SetActive(false);
    if (m_objEurope)
        m_objEurope->SetActive(false);
    // The Korean check comes first, so when both checks hold just that panel is shown.
    if (Controller::User::IsCheckKRTerm()) {
        if (m_objKorean)
            m_objKorean->SetActive(true);
    } else if (Controller::User::IsCheckEUTerm()) {
        if (m_objEurope)
            m_objEurope->SetActive(true);
    }
}
