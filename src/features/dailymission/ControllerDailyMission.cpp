/*
 * Draws the day's missions, counts progress on them and pays their rewards. Each drawn mission has
 * a saved record with its progress and state, and a runtime entry that adds the table values and
 * points at that record. A record moves from CLOSE to OPEN when its target is reached, in
 * CheckDailyMission, and from OPEN to COMPLETE when claimed, in GetMissionReward. Draws, counts
 * and claims all end in CheckDailyMission, which raises the change event that open views listen
 * to.
 */
#include "features/dailymission/ControllerDailyMission.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/controller/ControllerLinks.h"
#include "data/controller/ControllerUser.h"
#include "data/runtime/Data.h"
#include "data/save/Save.h"
#include "data/table/Table.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Controller::DailyMission {
namespace {

// Table rows a mission can be drawn from: a known kind and a target of at least 1. Bad rows are
// logged and left out, so a short or damaged table gives fewer missions, never a stuck draw.
std::vector<const TableDailyMission*> GetDrawableRows()
{
    // Holds pointers into the table itself, so the table must not change while a draw is using
    // them.
    std::vector<const TableDailyMission*> rows;
    for (const TableDailyMission& row : Table::DailyMission::tableDailyMissions) {
        // Relies on the mission kinds being consecutive values from LEVEL_CLEAR to USE_GEM; a kind
        // added outside that range would be left out.
        const bool knownKind = row.index >= static_cast<int>(DAILY_MISSION_TYPE::LEVEL_CLEAR) &&
                               row.index <= static_cast<int>(DAILY_MISSION_TYPE::USE_GEM);
        if (!knownKind || row.complete < 1) {
            Engine::Log::Error("dailyMission: row of kind " + std::to_string(row.index) + " with target " +
                               std::to_string(row.complete) + " is not drawn");
            continue;
        }
        rows.push_back(&row);
    }
    if (rows.size() < static_cast<std::size_t>(kMissionCount))
        Engine::Log::Error("dailyMission: " + std::to_string(rows.size()) + " drawable rows, fewer than " +
                           std::to_string(kMissionCount));
    return rows;
}

void SetDailyMission()
{
    std::vector<const TableDailyMission*> pool = GetDrawableRows();
    auto& saved = Save::DailyMission::saveDailyMissions;
    auto& datas = Data::DailyMission::dailyMissionDatas;
    saved.clear();
    datas.clear();
    // Also stops when the pool runs dry, so three drawable rows give three missions.
    while (datas.size() < static_cast<std::size_t>(kMissionCount) && !pool.empty()) {
        const auto pick = static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(pool.size())));
        const TableDailyMission& row = *pool[pick];
        // Removing the picked row keeps a day's missions distinct. The reference taken above stays
        // valid, because it refers to the table row and not to the pool's entry.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
        SaveDailyMission& record = saved.emplace_back(row.index);
        datas.push_back({row.index, row.complete, row.reward, row.translate, &record});
    }
    // Raises the change event, so a list that is open during the date change shows the new
    // missions.
    CheckDailyMission();
}

} // namespace

void Init()
{
    if (!Data::DailyMission::dailyMissionDatas.empty())
        CheckDailyMission();
    else
        SetDailyMission();
}

void SetNewDate() { SetDailyMission(); }

void AddMissionCount(DAILY_MISSION_TYPE type, int count)
{
    DailyMissionData* mission = Data::DailyMission::GetDailyMissionData(type);
    // Most kinds of play may not be among today's missions, and counts for those are dropped.
    if (!mission)
        return;
    // Capped at the target: with a target of 5 and 4 done, adding 3 gives 5, not 7.
    mission->saveData->complete = std::min(mission->target, mission->saveData->complete + count);
    // The event is raised even if nothing was completed, which is how an open list learns of the
    // new count.
    CheckDailyMission();
}

void CheckDailyMission()
{
    auto& datas = Data::DailyMission::dailyMissionDatas;
    if (datas.empty()) {
        SetDailyMissionAlert(false);
        return;
    }
    bool newlyComplete = false;
    for (DailyMissionData& mission : datas) {
        SaveDailyMission& record = *mission.saveData;
        // Only CLOSE records are considered, so a mission is opened and reported to analytics
        // once, and a claimed one is not reopened.
        if (record.state == LOCK_STATE::CLOSE && record.complete >= mission.target) {
            record.state = LOCK_STATE::OPEN;
            Links::Call(Links::missionCompleteAnalytics, mission.index);
            newlyComplete = true;
        }
    }
    SetDailyMissionAlert(newlyComplete);
}

bool GetMissionReward(DailyMissionData& missionData)
{
    SaveDailyMission& record = *missionData.saveData;
    // Refuses both unfinished and already claimed missions, so a second tap on the button pays
    // nothing.
    if (record.state != LOCK_STATE::OPEN)
        return false;
    User::AddPrevGem(missionData.reward);
    // Set before CheckDailyMission raises the event, so listeners redraw the mission as claimed.
    record.state = LOCK_STATE::COMPLETE;
    Links::Call(Links::missionGetRewardAnalytics, missionData.index);
    CheckDailyMission();
    return true;
}

void SetDailyMissionAlert(bool isActive)
{
    Data::DailyMission::enableAlert = isActive;
    m_eventChangeMission.Invoke();
}

} // namespace Controller::DailyMission
