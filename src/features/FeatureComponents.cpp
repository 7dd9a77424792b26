/*
 * Connects the feature code to callers that know it only by name or through UILinks.
 * RegisterComponents ties string names to component classes, and LinkPopups fills the UILinks
 * slots with functions that open popups, functions that read alert flags, and the addresses of
 * change events. Code that uses those slots can therefore open a popup or watch an event without
 * including a feature header.
 */
#include "features/FeatureComponents.h"

#include "data/runtime/Data.h"
#include "engine/resources/ComponentRegistry.h"
#include "features/dailyfree/ControllerDailyFree.h"
#include "features/dailyfree/UIDailyFreeReward.h"
#include "features/dailyfree/UIPopupDailyFree.h"
#include "features/dailymission/ControllerDailyMission.h"
#include "features/dailymission/UIDailyMissionItem.h"
#include "features/dailymission/UIPopupDailyMission.h"
#include "features/pass/ControllerPass.h"
#include "features/pass/UIPassItem.h"
#include "features/pass/UIPopupPass.h"
#include "features/shop/UIPopupGemEffect.h"
#include "ui/UILinks.h"
#include "ui/UIManager.h"

namespace Features {

void RegisterComponents()
{
    namespace R = Engine::ComponentRegistry;
    R::Register<UIPopupGemEffect>("UIPopupGemEffect");
    R::Register<UIDailyFreeReward>("UIDailyFreeReward");
    R::Register<UIPopupDailyFree>("UIPopupDailyFree");
    R::Register<UIDailyMissionItem>("UIDailyMissionItem");
    R::Register<UIPopupDailyMission>("UIPopupDailyMission");
    R::Register<UIPassItem>("UIPassItem");
    R::Register<UIPopupPass>("UIPopupPass");
}

void LinkPopups()
{
    // UIManager is looked up when the slot is called, not here, so linking does not touch the
    // manager.
    UILinks::openPopupDailyFree = [] { UIManager::Instance().OpenPopup<UIPopupDailyFree>(0.9f, true, true); };
    // A function rather than a stored value, so each call reads the flag as it is at that moment.
    UILinks::isDailyFreeAlert = [] { return Data::DailyFree::enableAlert; };
    // The address is shared, not a copy, so listeners added through the slot hear the controller's
    // own Invoke calls.
    UILinks::m_eventChangeDailyFree = &Controller::DailyFree::m_eventChangeDailyFree;
    UILinks::openPopupDailyMission = [] { UIManager::Instance().OpenPopup<UIPopupDailyMission>(0.9f, true, true); };
    UILinks::m_eventChangeDailyMission = &Controller::DailyMission::m_eventChangeMission;
    UILinks::openPopupPass = [] { UIManager::Instance().OpenPopup<UIPopupPass>(0.9f, true, true); };
    UILinks::isPassAlert = [] { return Data::Pass::enableAlert; };
    UILinks::m_eventChangePass = &Controller::Pass::m_eventChangePass;
}

} // namespace Features
