/*
 * Pays the day's free gem rewards one by one, using the saved claim count to look up the next
 * reward. A claim adds one to that count, and the alert stays on while the count is below the
 * number of table rows: with three rows, the third claim makes it 3 and turns the alert off. A new
 * day sets the count back to 0.
 */
#include "features/dailyfree/ControllerDailyFree.h"

#include "data/controller/ControllerLinks.h"
#include "data/controller/ControllerUser.h"
#include "data/runtime/Data.h"
#include "data/save/Save.h"
#include "ui/UILinks.h"

namespace Controller::DailyFree {
namespace {

int& ClaimedCount() { return Save::DailyFree::saveDailyFree.rewardCount; }
int RowCount() { return static_cast<int>(Data::DailyFree::dailyFreeRewardDatas.size()); }

} // namespace

void Init() { SetDailyFreeAlert(ClaimedCount() < RowCount()); }

void SetNewDate()
{
    ClaimedCount() = 0;
    SetDailyFreeAlert(true);
}

bool IsRewardLeft() { return Data::DailyFree::GetDailyFreeRewardData(ClaimedCount()) != nullptr; }

void GetReward()
{
    const DailyFreeRewardData* row = Data::DailyFree::GetDailyFreeRewardData(ClaimedCount());
    // Checked again at payment, because the advertisement ran between the popup's own check and
    // this call.
    if (!row)
        return;
    UILinks::RewardAdsAnalytics("daily_dia", row->rewardCount);
    // Kept separately because the count moves on below, after which a lookup would give the next
    // reward; the popup reads this amount for its gem effect.
    Data::DailyFree::currentReward = row->rewardCount;
    User::AddPrevGem(row->rewardCount);
    ClaimedCount() += 1;
    SetDailyFreeAlert(ClaimedCount() < RowCount());
    m_eventChangeDailyFree.Invoke();
}

void SetDailyFreeAlert(bool isActive)
{
    Data::DailyFree::enableAlert = isActive;
    m_eventChangeDailyFree.Invoke();
}

} // namespace Controller::DailyFree
