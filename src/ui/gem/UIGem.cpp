/*
 * Shows the saved gem count and keeps it current by listening for the user controller's change
 * event while enabled. Enabling adds the listeners and disabling removes them, so the two must
 * stay paired. A click on the shop button plays the button sound and opens the shop through
 * UILinks.
 */
#include "ui/gem/UIGem.h"

#include <string>

#include "data/controller/ControllerUser.h"
#include "data/save/Save.h"
#include "engine/core/FieldBinder.h"
#include "engine/render/Button.h"
#include "engine/render/Text.h"
#include "engine/resources/Templates.h"
#include "services/sound/SoundManager.h"
#include "ui/UILinks.h"
#include "util/Transform.h"

void UIGem::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_btnShop", m_btnShop);
    binder.Bind("m_textGemCount", m_textGemCount);
    binder.Bind("m_transGemIcon", m_transGemIcon);
}

void UIGem::OnEnable()
{
    m_listeners.Add(Controller::User::m_eventChangeGem, [this] { ChangeGem(); });
    m_listeners.AddClicks(this, {{m_btnShop, &UIGem::OnClickShop}});
    // Changes made while disabled went unheard, so the text is read afresh.
    ChangeGem();
}

void UIGem::OnDisable() { m_listeners.RemoveAll(); }

void UIGem::ChangeGem()
{
    if (m_textGemCount)
        m_textGemCount->SetText(std::to_string(Save::UserData::userSave.gem));
}

void UIGem::SetShopButton(bool isActive)
{
    if (m_btnShop)
        m_btnShop->SetEnabled(isActive);
}

void UIGem::OnClickShop()
{
    SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::button);
    UILinks::Open(UILinks::openPopupShop);
}

// The host's own pointer is passed by reference and filled on success, so later calls reuse that
// counter and only set its shop button.
UIGem* UIGem::CreateOnce(UIGem*& counter, Engine::SceneObject* parent, bool isShopButton)
{
    if (!counter && parent)
        if (Engine::SceneObject* object = Engine::Templates::Instantiate("UIGem")) {
            Util::Transform::SetParent(object->GetTransform(), &parent->GetTransform());
            counter = object->GetComponent<UIGem>();
        }
    if (counter)
        counter->SetShopButton(isShopButton);
    return counter;
}
