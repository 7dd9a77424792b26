/*
 * Connects the HUD to the engine and the ads: component types are registered under the names
 * templates use, and the UILinks hooks are pointed at AdManager.
 */
#include "game/hud/HudComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "services/ads/AdManager.h"
#include "ui/UILinks.h"
#include "game/hud/UIIngameBottom.h"
#include "game/hud/UIIngameTop.h"
#include "game/hud/UITimer.h"

namespace Hud {

void RegisterComponents()
{
    namespace R = Engine::ComponentRegistry;
    R::Register<UIIngameTop>("UIIngameTop");
    R::Register<UIIngameBottom>("UIIngameBottom");
    R::Register<UITimer>("UITimer");
}

void LinkAdManager()
{
    // Ready means loaded: asking also starts a new load of a slot that failed.
    UILinks::isRewardReady = [] {
        return AdManager::Instance().GetRewardState(REWARD_AD_TYPE::NORMAL) == REWARD_AD_STATE::LOAD_SUCCESS;
    };
    UILinks::showReward = [](std::function<void()> onRewarded) {
        // The two callbacks in between stay empty; only the reward itself is passed on.
        AdManager::Instance().ShowReward(REWARD_AD_TYPE::NORMAL, {}, {}, std::move(onRewarded));
    };
}

} // namespace Hud
