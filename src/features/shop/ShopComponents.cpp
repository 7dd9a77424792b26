#include "features/shop/ShopComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "features/shop/UIGem.h"

namespace Shop {

void RegisterComponents()
{
    namespace R = Engine::ComponentRegistry;
    R::Register<UIGem>("UIGem");
}

} // namespace Shop
