#pragma once
// Calls from the HUD and the shared popups into subsystems that are built elsewhere: the rewarded
// advertisement, analytics, the skin and daily-mission alerts and the popups of the shop, skins,
// level list, daily missions and level clear. Each slot is filled by its owner at start-up; an
// empty slot behaves as "not there": no advertisement is ready, no event is sent, no popup opens.
#include <functional>
#include <string_view>

#include "engine/core/Event.h"

namespace UILinks {

// Rewarded advertisement: ready means loaded and showable now. showReward runs onRewarded on the
// frame loop once the player has earned the reward (possibly never).
inline std::function<bool()> isRewardReady;
inline std::function<void(std::function<void()> onRewarded)> showReward;

// Analytics: a rewarded advertisement was watched for `kind` ("undo", "hint", "restart", "skip",
// "plusbottle") on `level`.
inline std::function<void(std::string_view kind, int level)> rewardAdsAnalytics;

// Change events of the skin alert and of the daily missions (their owners point these at their
// own events).
inline Engine::Event* m_eventChangeSkinAlert = nullptr;
inline Engine::Event* m_eventChangeDailyMission = nullptr;

// Popups of other subsystems, opened on top of whatever is open.
inline std::function<void()> openPopupShop;
inline std::function<void()> openPopupSkin;
inline std::function<void()> openPopupLevelList;
inline std::function<void()> openPopupDailyMission;
inline std::function<void()> openPopupClear;
inline std::function<void()> openPopupPass;
inline std::function<void()> openPopupDailyFree;
inline std::function<void()> openPopupPause;

// Leaves for the title scene behind the fading cover: after the cover is down onCompleteFadeOut
// runs, and the title is shown once isShowNextScene answers true (title).
inline std::function<void(std::function<bool()> isShowNextScene, std::function<void()> onCompleteFadeOut)> setSceneTitle;

// The title's rank button: show the leaderboard, signing in first when needed (game service).
inline std::function<void()> showLeaderboard;

// The new-skin announcements after a result: opens the next queued announcement with onClosed as
// its close action and returns true, or returns false when nothing is queued (skins).
inline std::function<bool(std::function<void()> onClosed)> showNextNewSkin;

// Alerts shown on the title's buttons, with the change events their owners raise.
inline std::function<bool()> isPassAlert;
inline std::function<bool()> isDailyFreeAlert;
inline Engine::Event* m_eventChangePass = nullptr;
inline Engine::Event* m_eventChangeDailyFree = nullptr;

inline bool IsRewardReady() { return isRewardReady && isRewardReady(); }
inline void ShowReward(std::function<void()> onRewarded)
{
    if (showReward)
        showReward(std::move(onRewarded));
}
inline void RewardAdsAnalytics(std::string_view kind, int level)
{
    if (rewardAdsAnalytics)
        rewardAdsAnalytics(kind, level);
}
inline bool ShowNextNewSkin(std::function<void()> onClosed)
{
    return showNextNewSkin && showNextNewSkin(std::move(onClosed));
}
inline bool IsAlert(const std::function<bool()>& alert) { return alert && alert(); }
inline void Open(const std::function<void()>& openPopup)
{
    if (openPopup)
        openPopup();
}

} // namespace UILinks
