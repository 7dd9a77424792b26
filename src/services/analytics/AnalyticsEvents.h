#pragma once
// The event names of the game's analytics. Parameters travel inside the name; {0:D4} is a number
// zero-padded to at least four digits. An event that is not sent gives none.
#include <optional>
#include <string>

#include "services/analytics/AnalyticsTypes.h"

namespace AnalyticsEvents {

using T = AnalyticsTypes;

// "stage_clear_0015", only for multiples of 5.
std::optional<std::string> ClearLevel(int level);
// "level_0030"
std::string GetClearLevelReward(int level);
// "reward_skip_0042"; the daily free gems unpadded: "reward_daily_dia_2".
std::string ShowRewardAds(T::REWARD_ADS_TYPE type, int param);
// "use_hint_0007"
std::string UseItem(ITEM_TYPE type, int level);
// "shop_hint", "shop_usedia_hint"
std::string ClickShopItem(T::SHOP_ITEM_TYPE type);
std::string PurchaseShopItem(T::SHOP_ITEM_TYPE type);
// "mission_levelclear", "mission_get_viewvideo"
std::string MissionComplete(T::DAILY_MISSION_TYPE type);
std::string MissionGetReward(T::DAILY_MISSION_TYPE type);

// A number with at least four digits ("0007", "10000", "-0005").
std::string D4(int value);

} // namespace AnalyticsEvents
