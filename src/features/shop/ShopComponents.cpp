#include "features/shop/ShopComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "features/shop/UIGem.h"
#include "features/shop/UIPopupGemEffect.h"

namespace Shop {

void RegisterComponents()
{
    namespace R = Engine::ComponentRegistry;
    R::Register<UIGem>("UIGem");
    R::Register<UIPopupGemEffect>("UIPopupGemEffect");
}

} // namespace Shop
