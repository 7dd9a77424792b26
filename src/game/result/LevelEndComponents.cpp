/*
 * Makes the end-of-level screens and the level list reachable by name and by slot.
 * RegisterComponents enters the types in the component registry, some with a reader that copies
 * JSON members into their fields, and then calls LinkSlots. Through the slots in UILinks, callers
 * can open the banner and the list without knowing their classes.
 */
#include "game/result/LevelEndComponents.h"

#include <nlohmann/json.hpp>

#include "engine/render/JsonProps.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/clear/UIPopupClear.h"
#include "game/levellist/UILevelItem.h"
#include "game/levellist/UILevelScrollItem.h"
#include "game/levellist/UIPopupLevelList.h"
#include "game/result/UIPopupResult.h"
#include "game/result/UIResultLevelBonus.h"
#include "game/result/UIStarEffect.h"
#include "game/scene/GameManager.h"
#include "ui/UILinks.h"

namespace LevelEnd {

void RegisterComponents()
{
    namespace R = Engine::ComponentRegistry;
    namespace P = Engine::JsonProps;
    R::Register<UIPopupClear>("UIPopupClear");
    R::Register<UIPopupResult>("UIPopupResult");
    R::Register<UIResultLevelBonus>("UIResultLevelBonus", [](UIResultLevelBonus& c, const nlohmann::json& j) {
        P::Read(j, "UIResultLevelBonus", "m_rectMaxSize", c.m_rectMaxSize);
    });
    R::Register<UIStarEffect>("UIStarEffect");
    R::Register<UIPopupLevelList>("UIPopupLevelList", [](UIPopupLevelList& c, const nlohmann::json& j) {
        P::Read(j, "UIPopupLevelList", "m_levelItem", c.m_levelItem);
    });
    R::Register<UILevelScrollItem>("UILevelScrollItem");
    // The reader covers plain values such as sprite names; the pointers to other objects come in
    // through BindFields instead.
    R::Register<UILevelItem>("UILevelItem", [](UILevelItem& c, const nlohmann::json& j) {
        P::Read(j, "UILevelItem", "m_spritePadLock", c.m_spritePadLock);
        P::Read(j, "UILevelItem", "m_spritePadOpen", c.m_spritePadOpen);
        P::Read(j, "UILevelItem", "m_spritePadComplete", c.m_spritePadComplete);
    });
    LinkSlots();
}

void LinkSlots()
{
    // The level is over (solved or skipped): the board stops taking taps, then the banner shows.
    UILinks::openPopupClear = [] {
        // There may be no manager to find; the banner then opens all the same.
        if (GameManager* manager = GameManager::Find())
            manager->EndLevel();
        UIPopupClear::Open();
    };
    UILinks::openPopupLevelList = [] { UIPopupLevelList::Open(); };
}

} // namespace LevelEnd
