/*
 * Shows the shop's offers side by side and sells them for gems. OnEnable creates the gem counter
 * and the offer cells, then fills each cell from kOffers and hands it OnClickBuy, which the cell
 * gets back to with its item, count and price. A purchase checks the offer and the balance first,
 * then takes the gems, adds the items and opens the "items received" popup over the shop.
 */
#include "features/shop/UIPopupShop.h"

#include <string>

#include "data/controller/ControllerLinks.h"
#include "data/controller/ControllerSetting.h"
#include "data/controller/ControllerUser.h"
#include "data/save/Save.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Button.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"
#include "engine/resources/Templates.h"
#include "ui/gem/UIGem.h"
#include "features/shop/UIPopupGetItemEffect.h"
#include "features/shop/UIShopItem.h"
#include "data/controller/ControllerItem.h"
#include "services/sound/SoundManager.h"
#include "ui/Labels.h"
#include "ui/UIManager.h"
#include "util/Transform.h"

namespace {

// Distance between the centres of the offers, side by side.
constexpr float kOfferGap = 290.0f;

} // namespace

void UIPopupShop::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_transRootUIGem", m_transRootUIGem);
    binder.Bind("m_btnClose", m_btnClose);
    binder.Bind("m_textTitle", m_textTitle);
    binder.Bind("m_transRootGem", m_transRootGem);
}

void UIPopupShop::OnEnable()
{
    PopupBaseAnimation::OnEnable();
    m_changeEvents.RemoveAll();
    m_changeEvents.Add(Controller::Setting::m_eventChangeLanguage, [this] { SetTranslate(); });
    UIGem::CreateOnce(m_uiGem, m_transRootUIGem, true);
    CreateItems();
    // Bounded by both lists, because CreateItems may have made fewer cells than there are offers.
    // The data is set on every enable, while the cells themselves are made once and reused.
    for (std::size_t i = 0; i < m_arrayItem.size() && i < kOffers.size(); ++i)
        m_arrayItem[i]->SetData(kOffers[i].itemIndex, kOffers[i].itemCount, kOffers[i].itemPrice, &UIPopupShop::OnClickBuy);
    SetTranslate();
}

void UIPopupShop::OnDisable()
{
    m_buttons.RemoveAll();
    PopupBaseAnimation::OnDisable();
    m_changeEvents.RemoveAll();
}

void UIPopupShop::CreateItems()
{
    if (!m_arrayItem.empty() || !m_transRootGem)
        return;
    for (std::size_t i = 0; i < kOffers.size(); ++i) {
        Engine::SceneObject* object = Engine::Templates::Instantiate("UIShopItem");
        UIShopItem* item = object ? object->GetComponent<UIShopItem>() : nullptr;
        // An object without the UIShopItem component is destroyed, as nothing would refer to it
        // afterwards; then creation ends.
        if (!item) {
            if (object)
                Engine::SceneObject::Destroy(object);
            return;
        }
        object->SetName("UIShopItem" + std::to_string(i));
        Util::Transform::SetParent(object->GetTransform(), &m_transRootGem->GetTransform());
        // Centres the row on its parent: two offers stand at x = -145 and 145, three at -290, 0
        // and 290.
        if (Engine::RectTransform* rect = object->GetComponent<Engine::RectTransform>())
            rect->SetAnchoredPosition({(static_cast<float>(i) - 0.5f * static_cast<float>(kOffers.size() - 1)) * kOfferGap, 0.0f});
        m_arrayItem.push_back(item);
    }
}

void UIPopupShop::SetTranslate() { Labels::SetKey(m_textTitle, "Normal39"); }

// Returns true only when the purchase went through. The click is reported for every tap, the
// purchase only once the balance has proved sufficient.
bool UIPopupShop::OnClickBuy(ITEM_TYPE itemIndex, int itemCount, int itemPrice)
{
    Controller::Links::Call(Controller::Links::clickShopItemAnalytics, itemIndex);
    // A price of -10 would otherwise pass the balance check and AddGem(-itemPrice) would hand out
    // 10 gems.
    if (itemPrice <= 0 || itemCount <= 0) {
        Engine::Log::Error("Shop: offer of " + std::to_string(itemCount) + " items for " + std::to_string(itemPrice) +
                           " gems is not an offer; nothing bought");
        return false;
    }
    // A balance equal to the price is enough: 100 gems buy an offer of 100 and leave 0.
    if (Save::UserData::userSave.gem < itemPrice)
        return false;
    Controller::Links::Call(Controller::Links::purchaseShopItemAnalytics, itemIndex);
    Controller::User::AddGem(-itemPrice);
    Controller::Item::AddItem(itemIndex, itemCount);
    // The items are already added here, so if the popup does not open, only the display is lost
    // and not the purchase. The empty completion means nothing follows it.
    if (UIPopupGetItemEffect* effect = UIManager::Instance().OpenPopup<UIPopupGetItemEffect>(0.9f, true, true))
        effect->SetData(itemIndex, itemCount, {});
    return true;
}

void UIPopupShop::OnClickClose()
{
    SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::button);
    Close();
}

void UIPopupShop::AddButtonEvent()
{
    m_buttons.RemoveAll();
    m_buttons.AddClicks(this, {{m_btnClose, &UIPopupShop::OnClickClose}});
}

void UIPopupShop::RemoveButtonEvent() { m_buttons.RemoveAll(); }

// The back key closes the shop only once it is fully open, and without the button sound that
// OnClickClose plays.
void UIPopupShop::AndroidBackKey()
{
    if (IsOpenComplete())
        Close();
}
