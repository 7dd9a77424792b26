/*
 * Ties the skin feature to the rest of the program through two calls. One registers the component
 * classes under the names and JSON fields they are loaded by; the other fills function and event
 * slots, so that callers reach the skins without including their headers.
 */
#include "features/skin/SkinComponents.h"

#include <nlohmann/json.hpp>

#include "data/controller/ControllerLinks.h"
#include "engine/render/JsonProps.h"
#include "engine/resources/ComponentRegistry.h"
#include "data/controller/ControllerSkin.h"
#include "features/skin/UIBackground.h"
#include "features/skin/UIPopupNewSKin.h"
#include "features/skin/UIPopupSkin.h"
#include "features/skin/UISkinItem.h"
#include "ui/UILinks.h"
#include "ui/UIManager.h"

namespace Skin {

void RegisterComponents()
{
    namespace R = Engine::ComponentRegistry;
    namespace P = Engine::JsonProps;
    R::Register<UIBackground>("UIBackground");
    R::Register<UIPopupNewSKin>("UIPopupNewSKin");
    R::Register<UIPopupSkin>("UIPopupSkin", [](UIPopupSkin& c, const nlohmann::json& j) {
        P::Read(j, "UIPopupSkin", "m_spriteEnableBtnPad", c.m_spriteEnableBtnPad);
        P::Read(j, "UIPopupSkin", "m_spriteDisableBtnPad", c.m_spriteDisableBtnPad);
    });
    // m_spriteLockIcon and m_spritePriceIcon are not read here, so a template's JSON can't change
    // them through this reader.
    R::Register<UISkinItem>("UISkinItem", [](UISkinItem& c, const nlohmann::json& j) {
        P::Read(j, "UISkinItem", "m_spriteLock", c.m_spriteLock);
        P::Read(j, "UISkinItem", "m_spriteOpen", c.m_spriteOpen);
        P::Read(j, "UISkinItem", "m_spriteUse", c.m_spriteUse);
    });
}

void Link()
{
    Controller::Links::unlockSkins = [](int level) { Controller::Skin::ClearLevel(level); };
    // The slot holds the event's address, not a copy, so listeners added through it join the same
    // event that the skin popup listens to.
    UILinks::m_eventChangeSkinAlert = &Controller::Skin::m_eventChangeSkinAlert;
    UILinks::openPopupSkin = [] { UIManager::Instance().OpenPopup<UIPopupSkin>(0.9f, true, true); };
    UILinks::showNextNewSkin = [](std::function<void()> onClosed) { return UIPopupNewSKin::ShowNextNewSkin(std::move(onClosed)); };
}

} // namespace Skin
