#pragma once
// The gem shop: two fixed offers of items for gems, bought at a tap without a prompt, and the gem
// counter. With too few gems a tap buys nothing and shows nothing.
#include <array>
#include <vector>

#include "data/Enums.h"
#include "ui/Listeners.h"
#include "ui/PopupBaseAnimation.h"

namespace Engine {
class Button;
class SceneObject;
class Text;
} // namespace Engine
class UIGem;
class UIShopItem;

class UIPopupShop : public PopupBaseAnimation {
public:
    struct Offer {
        ITEM_TYPE itemIndex;
        int itemCount;
        int itemPrice;
    };
    static constexpr std::array<Offer, 2> kOffers{{{ITEM_TYPE::HINT, 5, 500}, {ITEM_TYPE::UNDO, 10, 500}}};

    Engine::SceneObject* m_transRootUIGem = nullptr;
    Engine::Button* m_btnClose = nullptr;
    Engine::Text* m_textTitle = nullptr;
    Engine::SceneObject* m_transRootGem = nullptr;
    UIGem* m_uiGem = nullptr;
    std::vector<UIShopItem*> m_arrayItem;

    void SetTranslate();
    // An offer's buy button: spends the price and adds the items, when the balance covers it;
    // false when nothing was bought.
    static bool OnClickBuy(ITEM_TYPE itemIndex, int itemCount, int itemPrice);
    void OnClickClose();
    void AndroidBackKey() override;
    void AddButtonEvent() override;
    void RemoveButtonEvent() override;
    void BindFields(Engine::FieldBinder& binder) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CreateItems();
    Listeners m_changeEvents;
    Listeners m_buttons;
};
