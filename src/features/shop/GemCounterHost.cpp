/*
 * Fills a host's empty counter pointer from the "UIGem" template, parenting the object before
 * setting the shop button.
 */
#include "features/shop/GemCounterHost.h"

#include "engine/core/SceneObject.h"
#include "engine/resources/Templates.h"
#include "features/shop/UIGem.h"
#include "util/Transform.h"

namespace GemCounterHost {

void Create(UIGem*& counter, Engine::SceneObject* parent, bool isShopButton)
{
    // An existing counter keeps its shop button state, whatever isShopButton says.
    if (counter || !parent)
        return;
    Engine::SceneObject* object = Engine::Templates::Instantiate("UIGem");
    if (!object)
        return;
    Util::Transform::SetParent(object->GetTransform(), &parent->GetTransform());
    counter = object->GetComponent<UIGem>();
    if (counter)
        counter->SetShopButton(isShopButton);
}

} // namespace GemCounterHost
