/*
 * Fills the callback slots of Controller::Links and UILinks, so that code calling through them
 * reaches the game service once LinkSlots has run.
 */
#include "features/gameservice/GameServiceLinks.h"

#include "data/controller/ControllerLinks.h"
#include "data/runtime/Data.h"
#include "features/gameservice/ControllerAchievement.h"
#include "features/gameservice/GameServiceManager.h"
#include "ui/UILinks.h"

namespace GameService {

void ShowLeaderboardSigningIn()
{
    GameServiceManager& manager = GameServiceManager::Instance();
    if (manager.IsLogin()) {
        manager.ShowLeaderboard();
        return;
    }
    // Waits for the sign-in result, not for the save slot, so the leaderboard need not wait for
    // that.
    manager.Login([](bool success) {
        if (success)
            GameServiceManager::Instance().ShowLeaderboard();
    });
}

void LinkSlots()
{
    Controller::Links::achieveGameservice = [](int level) { Controller::Achievement::AchieveGameservice(level); };
    // The level itself is the score.
    Controller::Links::reportLeaderboard = [](int level) {
        GameServiceManager::Instance().ReportLeaderboard(level, Data::Achievement::GetLeaderboardID());
    };
    UILinks::showLeaderboard = [] { ShowLeaderboardSigningIn(); };
}

} // namespace GameService
