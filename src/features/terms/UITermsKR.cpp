/*
 * Runs the Korean consent panel. Enabling clears both toggles, loads the two legal texts, starts a
 * task that sizes their boxes and only then listens to the toggles. Each toggle change plays the
 * click sound and checks whether both are on; once they are, a delayed task stores the consent and
 * leaves. m_isClosing lets that closing start once per showing.
 */
#include "features/terms/UITermsKR.h"

#include "data/save/Save.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"
#include "engine/render/Toggle.h"
#include "ui/Labels.h"
#include "features/terms/TermsFlow.h"

namespace {

// The text box takes the full text's height, and so does the scrolling content holding it.
void FitHeight(Engine::Text* text)
{
    if (!text)
        return;
    const float height = text->GetPreferredHeight();
    if (auto* rect = text->GetGameObject().GetComponent<Engine::RectTransform>())
        rect->SetSizeDelta({UITermsKR::textWidth, height});
    // The parent is resized along axis 1, the vertical one, so the scroll range ends where the
    // text does.
    if (Engine::SceneObject* content = text->GetGameObject().GetParent())
        if (auto* rect = content->GetComponent<Engine::RectTransform>())
            rect->SetSizeWithCurrentAnchors(1, height);
}

} // namespace

void UITermsKR::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_textUsed", m_textUsed);
    binder.Bind("m_textPersonal", m_textPersonal);
    binder.Bind("m_toggleUsed", m_toggleUsed);
    binder.Bind("m_togglePersonal", m_togglePersonal);
    binder.Bind("m_textTitle", m_textTitle);
    binder.Bind("m_textUsedTitle", m_textUsedTitle);
    binder.Bind("m_textPersonalTitle", m_textPersonalTitle);
    binder.Bind("m_textUsedAgree", m_textUsedAgree);
    binder.Bind("m_textPersonalAgree", m_textPersonalAgree);
}

void UITermsKR::OnEnable()
{
    // Undoes the lock that CheckAgree sets, so the panel works again when it is shown a second
    // time.
    m_isClosing = false;
    for (Engine::Toggle* toggle : {m_toggleUsed, m_togglePersonal})
        if (toggle) {
            toggle->SetIsOn(false, false);
            toggle->SetInteractable(true);
        }
    Labels::SetKeys({{m_textTitle, "TermKR_Title"}, {m_textUsedTitle, "TermKR_Used"}, {m_textPersonalTitle, "TermKR_Personal"},
                     {m_textUsedAgree, "TermKR_Agree"}, {m_textPersonalAgree, "TermKR_Agree"}});
    if (m_textPersonal)
        m_textPersonal->SetText(TermsFlow::LoadLegalText("Table/personal_KR"));
    if (m_textUsed)
        m_textUsed->SetText(TermsFlow::LoadLegalText("Table/term_KR"));
    StartTask(FitTexts());
    // Attached after the reset above, so clearing the toggles cannot play the click sound or reach
    // CheckAgree.
    if (m_toggleUsed)
        m_usedHandle = m_toggleUsed->OnValueChanged().Add([this](bool isOn) { OnChangeToggle(isOn); });
    if (m_togglePersonal)
        m_personalHandle = m_togglePersonal->OnValueChanged().Add([this](bool isOn) { OnChangeToggle(isOn); });
}

void UITermsKR::OnDisable()
{
    if (m_toggleUsed)
        m_toggleUsed->OnValueChanged().Remove(m_usedHandle);
    if (m_togglePersonal)
        m_togglePersonal->OnValueChanged().Remove(m_personalHandle);
    // Zero is the handles' unattached value, as in their initialisers.
    m_usedHandle = m_personalHandle = 0;
}

Engine::FrameTask UITermsKR::FitTexts()
{
    // The texts were set in the frame that started this task; their heights are measured one frame
    // later.
    co_await Engine::NextFrame();
    FitHeight(m_textUsed);
    FitHeight(m_textPersonal);
}

void UITermsKR::OnChangeToggle(bool /*isOn*/)
{
    TermsFlow::PlayButton();
    CheckAgree();
}

void UITermsKR::CheckAgree()
{
    // With one box ticked and the other not, this returns; the second tick passes. An unbound
    // toggle keeps the panel from closing.
    if (m_isClosing || !m_toggleUsed || !m_togglePersonal || !m_toggleUsed->GetIsOn() || !m_togglePersonal->GetIsOn())
        return;
    // Set before the toggles are locked, so a change arriving from here on cannot start a second
    // Close.
    m_isClosing = true;
    m_toggleUsed->SetInteractable(false);
    m_togglePersonal->SetInteractable(false);
    StartTask(Close());
}

Engine::FrameTask UITermsKR::Close()
{
    co_await Engine::WaitSeconds(closeDelaySeconds);
    TermsFlow::Accept(Save::TermKRKey);
}
