/*
 * Ties the name "UIPopupNotice" to its class in the component registry.
 */
#include "ui/popup/PopupComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "ui/popup/UIPopupNotice.h"

namespace UI {

void RegisterPopupComponents()
{
    namespace R = Engine::ComponentRegistry;
    R::Register<UIPopupNotice>("UIPopupNotice");
}

} // namespace UI
