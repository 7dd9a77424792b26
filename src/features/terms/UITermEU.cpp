/*
 * Runs the European consent panel as a switch between two views, the terms and the withdraw
 * question. Enabling resets the toggle, fills the labels, shows the terms and attaches the click
 * handlers; disabling detaches them. From the terms, OK either leaves through TermsFlow::Accept or
 * turns to the question, whose Yes answer turns back.
 */
#include "features/terms/UITermEU.h"

#include "data/save/Save.h"
#include "data/config/ConstData.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/render/Button.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"
#include "engine/render/Toggle.h"
#include "ui/Labels.h"
#include "features/terms/TermsFlow.h"

void UITermEU::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_objWelcome", m_objWelcome);
    binder.Bind("m_objTerm", m_objTerm);
    binder.Bind("m_objWithdraw", m_objWithdraw);
    binder.Bind("m_toggleAccept", m_toggleAccept);
    binder.Bind("m_btnPolicy", m_btnPolicy);
    binder.Bind("m_btnOK", m_btnOK);
    binder.Bind("m_btnWithdrawYes", m_btnWithdrawYes);
    binder.Bind("m_btnWithdrawNo", m_btnWithdrawNo);
    binder.Bind("m_textWelcomeTitle", m_textWelcomeTitle);
    binder.Bind("m_textWelcome", m_textWelcome);
    binder.Bind("m_textTerm", m_textTerm);
    binder.Bind("m_textAccept", m_textAccept);
    binder.Bind("m_textPolicy", m_textPolicy);
    binder.Bind("m_textOK", m_textOK);
    binder.Bind("m_textWithdrawTitle", m_textWithdrawTitle);
    binder.Bind("m_textWithdraw", m_textWithdraw);
    binder.Bind("m_textWithdrawYes", m_textWithdrawYes);
    binder.Bind("m_textWithdrawNo", m_textWithdrawNo);
}

void UITermEU::OnEnable()
{
    // Each showing starts unticked, so a tick from an earlier visit cannot count as consent.
    if (m_toggleAccept)
        m_toggleAccept->SetIsOn(false, false);
    Labels::SetKeys({
        {m_textWelcomeTitle, "TermEU_WelcomeTitle"}, {m_textWelcome, "TermEU_Welcome"}, {m_textTerm, "TermEU_Term"},
        {m_textAccept, "TermEU_Accept"}, {m_textPolicy, "TermEU_Policy"}, {m_textOK, "Normal09"},
        {m_textWithdrawTitle, "TermEU_WithdrawTitle"}, {m_textWithdraw, "TermEU_Withdraw"},
        {m_textWithdrawYes, "Normal11"}, {m_textWithdrawNo, "Normal12"},
    });
    if (m_toggleAccept) {
        // The box comes first in the reading direction, its label after it.
        const Engine::SceneObject& row = m_toggleAccept->GetGameObject();
        // Looks the parts up by object name below the toggle; a missing child gives null in the
        // list.
        auto rectOf = [&](const char* name) {
            const Engine::SceneObject* child = row.Find(name);
            return child ? child->GetComponent<Engine::RectTransform>() : nullptr;
        };
        Labels::MirrorForLanguage({rectOf("Box"), rectOf("Checkmark"), rectOf("m_textAccept")});
    }
    ShowTerms(true);
    // Cleared before adding, so enabling again leaves one handler per button and a press acts
    // once.
    m_buttons.RemoveAll();
    m_buttons.AddClicks(this, {
        {m_btnPolicy, &UITermEU::OnClickPolicy},
        {m_btnOK, &UITermEU::OnClickOK},
        {m_btnWithdrawYes, &UITermEU::OnClickWithdrawYes},
        {m_btnWithdrawNo, &UITermEU::OnClickWithdrawNo},
    });
}

void UITermEU::OnDisable() { m_buttons.RemoveAll(); }

// The welcome and the terms share one state and the question takes the opposite one: true shows
// the first two, false only the question.
void UITermEU::ShowTerms(bool show)
{
    if (m_objWelcome)
        m_objWelcome->SetActive(show);
    if (m_objTerm)
        m_objTerm->SetActive(show);
    if (m_objWithdraw)
        m_objWithdraw->SetActive(!show);
}

void UITermEU::OnClickPolicy()
{
    TermsFlow::PlayButton();
    Engine::OpenURL::Open(ConstData::privacyPolicyURL());
}

void UITermEU::OnClickOK()
{
    TermsFlow::PlayButton();
    // A toggle that is not bound counts as not accepted and leads to the question.
    if (m_toggleAccept && m_toggleAccept->GetIsOn())
        TermsFlow::Accept(Save::TermEUKey);
    else
        ShowTerms(false);
}

void UITermEU::OnClickWithdrawYes()
{
    TermsFlow::PlayButton();
    // The toggle keeps its state, so the player still has to tick it before OK accepts.
    ShowTerms(true);
}

void UITermEU::OnClickWithdrawNo()
{
    TermsFlow::PlayButton();
    TermsFlow::Accept(Save::TermEUKey);
}
