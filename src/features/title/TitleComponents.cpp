/*
 * Maps the template names to the two component types; must run before a template that uses them is
 * loaded.
 */
#include "features/title/TitleComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "features/title/SceneTitle.h"
#include "features/title/UIPopupReview.h"

namespace Title {

void RegisterComponents()
{
    Engine::ComponentRegistry::Register<SceneTitle>("SceneTitle");
    Engine::ComponentRegistry::Register<UIPopupReview>("UIPopupReview");
}

} // namespace Title
