#pragma once
// One offer of the shop: the item's icon and count, and a buy button with the price in gems that
// hands index, count and price to the shop.
#include <functional>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "ui/Listeners.h"

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

class UIShopItem : public Engine::Component {
public:
    // True when the offer was bought; an offer not bought shakes.
    using BuyAction = std::function<bool(ITEM_TYPE itemIndex, int itemCount, int itemPrice)>;

    Engine::Button* m_btnBuy = nullptr;
    Engine::Image* m_imgIcon = nullptr;
    Engine::Text* m_textItemCount = nullptr;
    Engine::Text* m_textPrice = nullptr;
    // Item icon sprite names, by ITEM_TYPE.
    std::vector<std::string> m_arraySpriteItem = {"ui/item_hint", "ui/item_undo"};
    ITEM_TYPE m_itemIndex = ITEM_TYPE::HINT;
    int m_itemCount = 0;
    int m_itemPrice = 0;
    BuyAction m_actionClick;

    void SetData(ITEM_TYPE itemIndex, int itemCount, int itemPrice, BuyAction actionClick);
    void OnClickBuy();

    void BindFields(Engine::FieldBinder& binder) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Listeners m_listeners;
};

// The item icon sprite name of `index` in `sprites`, empty when it has none.
std::string GetItemSpriteName(const std::vector<std::string>& sprites, ITEM_TYPE index);
