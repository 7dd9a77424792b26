/*
 * Decides which pass milestones are reached and pays their two rewards. Claims go through
 * GetReward, which marks the save record, adds the gems and recomputes the alert; listeners of
 * m_eventChangePass then redraw from the records.
 */
#include "features/pass/ControllerPass.h"

#include <algorithm>

#include "data/controller/ControllerLinks.h"
#include "data/controller/ControllerUser.h"
#include "data/runtime/Data.h"
#include "data/runtime/DataLevel.h"
#include "ui/UILinks.h"

namespace Controller::Pass {

int GetLastClearLevel()
{
    // Level 1's record when nothing is cleared yet (no milestone lies that low).
    const LevelData* last = Data::Level::GetLastClearLevelData();
    return last ? last->level : 0;
}

void CheckAlert()
{
    const int last = GetLastClearLevel();
    const bool waiting = std::any_of(Data::Pass::passDatas.begin(), Data::Pass::passDatas.end(),
                                     [last](const PassData& pass) { return pass.level <= last && !pass.saveData->getFree; });
    SetPassAlert(waiting);
}

void SetPassAlert(bool isActive)
{
    Data::Pass::enableAlert = isActive;
    m_eventChangePass.Invoke();
}

void GetReward(PassData& passData, bool isFree)
{
    const int last = GetLastClearLevel();
    SavePass& record = *passData.saveData;
    bool& taken = isFree ? record.getFree : record.getPremium;
    // This check is what stops a second payment, whatever the caller has tested.
    if (taken || last < passData.level) {
        CheckAlert();
        return;
    }
    // Marked before the event below, so that listeners already see the reward as taken.
    taken = true;
    if (isFree) {
        User::AddPrevGem(passData.freeReward);
        Links::Call(Links::clearLevelRewardAnalytics, passData.level);
    } else {
        User::AddPrevGem(passData.adsReward);
        UILinks::RewardAdsAnalytics("level", passData.level);
    }
    m_eventChangePass.Invoke();
    // Raises the event a second time through SetPassAlert, now with the alert brought up to date.
    CheckAlert();
}

} // namespace Controller::Pass
