/*
 * Registers the gem counter and the shop's three component types under the names that templates
 * use, and points UILinks::openPopupShop at the shop popup, so that other screens can open it
 * without including its class.
 */
#include "features/shop/ShopComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "ui/gem/UIGem.h"
#include "features/shop/UIPopupGetItemEffect.h"
#include "features/shop/UIPopupShop.h"
#include "features/shop/UIShopItem.h"
#include "ui/UILinks.h"
#include "ui/UIManager.h"

namespace Shop {

void RegisterComponents()
{
    namespace R = Engine::ComponentRegistry;
    R::Register<UIGem>("UIGem");
    R::Register<UIShopItem>("UIShopItem");
    R::Register<UIPopupShop>("UIPopupShop");
    R::Register<UIPopupGetItemEffect>("UIPopupGetItemEffect");
}

void Link()
{
    UILinks::openPopupShop = [] { UIManager::Instance().OpenPopup<UIPopupShop>(0.9f, true, true); };
}

} // namespace Shop
