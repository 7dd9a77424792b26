/*
 * Makes a counter from the "UIGem" template, or hands back the existing one with its parent and
 * shop button untouched.
 */
#include "ui/gem/GemCounter.h"

#include "engine/core/SceneObject.h"
#include "engine/resources/Templates.h"
#include "ui/gem/UIGem.h"
#include "util/Transform.h"

namespace GemCounter {

UIGem* Place(UIGem* existing, Engine::SceneObject* parent, bool isShopButton)
{
    if (existing)
        return existing;
    Engine::SceneObject* object = Engine::Templates::Instantiate("UIGem");
    if (!object)
        return nullptr;
    UIGem* gem = object->GetComponent<UIGem>();
    if (!gem) {
        // An instance without the component is destroyed, so a failed call leaves no stray object.
        Engine::SceneObject::Destroy(object);
        return nullptr;
    }
    gem->SetShopButton(isShopButton);
    Util::Transform::SetParent(object->GetTransform(), parent ? &parent->GetTransform() : nullptr);
    return gem;
}

} // namespace GemCounter
