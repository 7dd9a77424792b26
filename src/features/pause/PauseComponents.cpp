/*
 * Makes UIPopupPause known to the component registry, with its sound and vibration icon names read
 * from JSON, and fills UILinks::openPopupPause, so a caller can open the menu through the slot
 * without including the popup's class.
 */
#include "features/pause/PauseComponents.h"

#include <nlohmann/json.hpp>

#include "engine/render/JsonProps.h"
#include "engine/resources/ComponentRegistry.h"
#include "features/pause/UIPopupPause.h"
#include "ui/UILinks.h"
#include "ui/UIManager.h"

namespace Pause {

void RegisterComponents()
{
    namespace R = Engine::ComponentRegistry;
    namespace P = Engine::JsonProps;
    R::Register<UIPopupPause>("UIPopupPause", [](UIPopupPause& c, const nlohmann::json& j) {
        P::Read(j, "UIPopupPause", "m_spriteEnableSound", c.m_spriteEnableSound);
        P::Read(j, "UIPopupPause", "m_spriteDisableSound", c.m_spriteDisableSound);
        P::Read(j, "UIPopupPause", "m_spriteEnableVibrator", c.m_spriteEnableVibrator);
        P::Read(j, "UIPopupPause", "m_spriteDisableVibrator", c.m_spriteDisableVibrator);
    });
}

void Link()
{
    // UIManager is looked up when the slot is called, not when Link runs.
    UILinks::openPopupPause = [] { UIManager::Instance().OpenPopup<UIPopupPause>(0.9f, true, true); };
}

} // namespace Pause
