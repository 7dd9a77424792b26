/*
 * Matches the achievement table against a level, either as an upper bound or exactly, and passes
 * each match to the game service manager without remembering what was already reported.
 */
#include "features/gameservice/ControllerAchievement.h"

#include "data/runtime/Data.h"
#include "features/gameservice/GameServiceManager.h"
#include "data/runtime/DataLevel.h"

namespace Controller::Achievement {

void CheckAchievementGameService()
{
    const LevelData* last = Data::Level::GetLastClearLevelData();
    // With 20 as the last cleared level, entries of levels 10 and 20 are reported and one of 30 is
    // not.
    const int lastLevel = last ? last->level : 1;
    for (const AchievementGameServiceData& achievement : Data::Achievement::achievementGameServiceDatas)
        if (achievement.level <= lastLevel)
            ReportAchievemnet(achievement.GetID());
}

void AchieveGameservice(int level)
{
    for (const AchievementGameServiceData& achievement : Data::Achievement::achievementGameServiceDatas)
        if (achievement.level == level)
            ReportAchievemnet(achievement.GetID());
}

void ReportAchievemnet(const std::string& id) { GameServiceManager::Instance().ReportAchievemnet(id); }

} // namespace Controller::Achievement
