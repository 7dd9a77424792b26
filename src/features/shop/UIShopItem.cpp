/*
 * Shows one shop offer and passes a tap on its buy button to the action given in SetData. That
 * action decides the purchase; the item spends no gems itself and shakes the button when the
 * result is false.
 */
#include "features/shop/UIShopItem.h"

#include "engine/core/FieldBinder.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "services/sound/SoundManager.h"
#include "ui/UIShake.h"

std::string GetItemSpriteName(const std::vector<std::string>& sprites, ITEM_TYPE index)
{
    // A negative value would become a huge size_t here, so the one comparison below covers both
    // ends: with two names, values 0 and 1 give a name and 2 gives an empty string.
    const auto i = static_cast<std::size_t>(index);
    return i < sprites.size() ? sprites[i] : std::string();
}

void UIShopItem::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_btnBuy", m_btnBuy);
    binder.Bind("m_imgIcon", m_imgIcon);
    binder.Bind("m_textItemCount", m_textItemCount);
    binder.Bind("m_textPrice", m_textPrice);
}

void UIShopItem::OnEnable() { m_listeners.AddClicks(this, {{m_btnBuy, &UIShopItem::OnClickBuy}}); }

void UIShopItem::OnDisable() { m_listeners.RemoveAll(); }

void UIShopItem::SetData(ITEM_TYPE itemIndex, int itemCount, int itemPrice, BuyAction actionClick)
{
    m_itemIndex = itemIndex;
    m_itemCount = itemCount;
    m_itemPrice = itemPrice;
    m_actionClick = std::move(actionClick);
    if (m_imgIcon) {
        m_imgIcon->SetSprite(GetItemSpriteName(m_arraySpriteItem, itemIndex));
        m_imgIcon->SetNativeSize();
    }
    if (m_textItemCount)
        m_textItemCount->SetText(std::to_string(itemCount));
    if (m_textPrice)
        m_textPrice->SetText(std::to_string(itemPrice));
}

void UIShopItem::OnClickBuy()
{
    SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::button);
    // The shake answers a false result from the action; with no action set, nothing is bought and
    // nothing shakes.
    if (m_actionClick && !m_actionClick(m_itemIndex, m_itemCount, m_itemPrice) && m_btnBuy)
        UIShake::Play(&m_btnBuy->GetGameObject());
}
