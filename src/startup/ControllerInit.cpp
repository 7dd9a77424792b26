/*
 * Connects the daily-mission, daily-free and pass controllers to the slots in Controller::Links
 * and runs the controllers' start checks. Init links before it checks, so that a check that calls
 * one of these slots finds it filled.
 */
#include "startup/ControllerInit.h"

#include "data/controller/ControllerUser.h"
#include "data/runtime/Data.h"
#include "data/controller/ControllerLinks.h"
#include "features/dailyfree/ControllerDailyFree.h"
#include "features/dailymission/ControllerDailyMission.h"
#include "features/pass/ControllerPass.h"
#include "data/controller/ControllerSkin.h"
#include "features/gameservice/ControllerAchievement.h"
#include "data/controller/ControllerItem.h"

namespace Controller {

void LinkRewards()
{
    Links::addMissionCount = [](DAILY_MISSION_TYPE type, int count) { DailyMission::AddMissionCount(type, count); };
    Links::setNewDateMissions = [] { DailyMission::SetNewDate(); };
    Links::setNewDateDailyFree = [] { DailyFree::SetNewDate(); };
    Links::checkPassAlert = [] { Pass::CheckAlert(); };
}

void Init()
{
    LinkRewards();
    Item::CheckPrevItem();
    User::CheckPrevGem();
    User::CheckNewDate();
    Skin::CheckSkins();
    // Called directly as well as through the checkPassAlert slot, so the check runs at start-up
    // whether or not an earlier step used the slot.
    Pass::CheckAlert();
    DailyFree::Init();
    Achievement::CheckAchievementGameService();
    DailyMission::Init();
}

} // namespace Controller
