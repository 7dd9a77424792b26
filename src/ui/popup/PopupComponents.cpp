/*
 * Enters the two popup classes in the component registry under their own names, so that templates
 * can name them.
 */
#include "ui/popup/PopupComponents.h"

#include <nlohmann/json.hpp>

#include "engine/render/JsonProps.h"
#include "engine/resources/ComponentRegistry.h"
#include "ui/popup/UIPopupNotice.h"
#include "ui/popup/UIPopupPause.h"

namespace UI {

void RegisterPopupComponents()
{
    namespace R = Engine::ComponentRegistry;
    namespace P = Engine::JsonProps;
    R::Register<UIPopupNotice>("UIPopupNotice");
    // The reader takes the four sound and vibrator sprites from the template; the symbol sprites
    // are not read and keep the defaults of the class.
    R::Register<UIPopupPause>("UIPopupPause", [](UIPopupPause& c, const nlohmann::json& j) {
        P::Read(j, "UIPopupPause", "m_spriteEnableSound", c.m_spriteEnableSound);
        P::Read(j, "UIPopupPause", "m_spriteDisableSound", c.m_spriteDisableSound);
        P::Read(j, "UIPopupPause", "m_spriteEnableVibrator", c.m_spriteEnableVibrator);
        P::Read(j, "UIPopupPause", "m_spriteDisableVibrator", c.m_spriteDisableVibrator);
    });
}

} // namespace UI
