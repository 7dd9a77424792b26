#pragma once
// Achievements of the game service: reported again up to the last cleared level at every start,
// and on a level's first clear those of that level.
#include <string>

namespace Controller::Achievement {

// Every achievement whose level is at most the last cleared level (level 1 when none), in table
// order.
void CheckAchievementGameService();
// Every achievement of exactly this level.
void AchieveGameservice(int level);
// Full progress for the achievement with this id, signed in or not; the outcome is ignored.
void ReportAchievemnet(const std::string& id);

} // namespace Controller::Achievement
