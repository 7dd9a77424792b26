/*
 * Connects the link slots to the daily-mission and pass controllers, then runs the start checks
 * one after another. Nothing is caught here, so a check that throws also ends the ones after it.
 */
#include "data/startup/ControllerInit.h"

#include "data/controller/ControllerUser.h"
#include "data/runtime/Data.h"
#include "data/controller/ControllerLinks.h"
#include "features/dailyfree/ControllerDailyFree.h"
#include "features/dailymission/ControllerDailyMission.h"
#include "features/pass/ControllerPass.h"
#include "features/skin/ControllerSkin.h"
#include "features/gameservice/ControllerAchievement.h"
#include "game/items/ControllerItem.h"

namespace Controller {

void LinkRewards()
{
    Links::addMissionCount = [](DAILY_MISSION_TYPE type, int count) { DailyMission::AddMissionCount(type, count); };
    Links::setNewDateMissions = [] { DailyMission::SetNewDate(); };
    Links::checkPassAlert = [] { Pass::CheckAlert(); };
}

void Init()
{
    // The slots are filled before the first check, so that any check reporting through them finds
    // its target.
    LinkRewards();
    Item::CheckPrevItem();
    User::CheckPrevGem();
    User::CheckNewDate();
    Skin::CheckSkins();
    Pass::CheckAlert();
    DailyFree::Init();
    Achievement::CheckAchievementGameService();
    DailyMission::Init();
}

void DisableNewSkin(SKIN_TYPE type)
{
    std::vector<SkinData>* skins = nullptr;
    if (type == SKIN_TYPE::BOTTLE)
        skins = &Data::Skin::skinBottleDatas;
    else if (type == SKIN_TYPE::CAP)
        skins = &Data::Skin::skinCapDatas;
    // Any kind other than BOTTLE and CAP leaves the pointer null and changes nothing.
    if (!skins)
        return;
    for (SkinData& skin : *skins)
        skin.isNew = false;
}

} // namespace Controller
