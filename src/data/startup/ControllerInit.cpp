#include "data/startup/ControllerInit.h"

#include "data/controller/ControllerUser.h"
#include "data/runtime/Data.h"
#include "features/gameservice/ControllerAchievement.h"
#include "game/items/ControllerItem.h"

namespace Controller {

void Init()
{
    Item::CheckPrevItem();
    User::CheckPrevGem();
    User::CheckNewDate();
    Achievement::CheckAchievementGameService();
}

void DisableNewSkin(SKIN_TYPE type)
{
    std::vector<SkinData>* skins = nullptr;
    if (type == SKIN_TYPE::BOTTLE)
        skins = &Data::Skin::skinBottleDatas;
    else if (type == SKIN_TYPE::CAP)
        skins = &Data::Skin::skinCapDatas;
    if (!skins)
        return;
    for (SkinData& skin : *skins)
        skin.isNew = false;
}

} // namespace Controller
