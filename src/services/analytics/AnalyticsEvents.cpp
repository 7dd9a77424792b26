/*
 * Builds analytics event names as plain strings from a fixed prefix, an enumerator's name, a
 * number, or both. The builders get the enumerator's part from the AnalyticsTypes::GetName
 * overloads, which share one table lookup, NameFrom. FindRewardAdsType goes the other way, from a
 * name to its enumerator. No state is kept between calls, so they may come in any order.
 */
#include "services/analytics/AnalyticsEvents.h"

#include <cstdlib>

namespace AnalyticsEvents {
namespace {

template <class E, std::size_t N>
std::string NameFrom(const std::array<std::string_view, N>& names, E type, int32_t first = 0)
{
    // Tables are indexed from 0 while an enumeration may start higher: SHOP_ITEM_TYPE::undo is 8,
    // less a `first` of 7 gives index 1, "undo".
    const int32_t at = static_cast<int32_t>(type) - first;
    if (at >= 0 && static_cast<std::size_t>(at) < N)
        return std::string(names[static_cast<std::size_t>(at)]);
    return std::to_string(static_cast<int32_t>(type));
}

} // namespace

std::string D4(int value)
{
    // Widened first because the lowest int has no positive int counterpart. The sign is not
    // counted in the padding: -5 becomes "5", "0005", then "-0005".
    std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
    if (digits.size() < 4)
        digits.insert(0, 4 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

std::optional<std::string> ClearLevel(int level)
{
    // Zero passes as well and gives "stage_clear_0000".
    if (level % 5 != 0)
        return std::nullopt;
    return "stage_clear_" + D4(level);
}

std::string GetClearLevelReward(int level) { return "level_" + D4(level); }

std::string ShowRewardAds(T::REWARD_ADS_TYPE type, int param)
{
    const std::string value = type == T::REWARD_ADS_TYPE::daily_dia ? std::to_string(param) : D4(param);
    return "reward_" + T::GetName(type) + "_" + value;
}

std::string UseItem(ITEM_TYPE type, int level) { return "use_" + T::GetName(type) + "_" + D4(level); }
std::string ClickShopItem(T::SHOP_ITEM_TYPE type) { return "shop_" + T::GetName(type); }
std::string PurchaseShopItem(T::SHOP_ITEM_TYPE type) { return "shop_usedia_" + T::GetName(type); }
std::string MissionComplete(T::DAILY_MISSION_TYPE type) { return "mission_" + T::GetName(type); }
std::string MissionGetReward(T::DAILY_MISSION_TYPE type) { return "mission_get_" + T::GetName(type); }

} // namespace AnalyticsEvents

std::string AnalyticsTypes::GetName(REWARD_ADS_TYPE type) { return AnalyticsEvents::NameFrom(rewardAdsTypeNames, type); }
std::string AnalyticsTypes::GetName(SHOP_ITEM_TYPE type)
{
    return AnalyticsEvents::NameFrom(shopItemTypeNames, type, shopItemTypeFirst);
}
std::string AnalyticsTypes::GetName(DAILY_MISSION_TYPE type) { return AnalyticsEvents::NameFrom(dailyMissionTypeNames, type); }
std::string AnalyticsTypes::GetName(ITEM_TYPE type) { return AnalyticsEvents::NameFrom(itemTypeNames, type); }

bool AnalyticsTypes::FindRewardAdsType(std::string_view name, REWARD_ADS_TYPE& type)
{
    // The index serves as the enumerator's value, so the table must keep the enumeration's order.
    // `type` stays untouched when nothing matches.
    for (std::size_t i = 0; i < rewardAdsTypeNames.size(); ++i)
        if (rewardAdsTypeNames[i] == name) {
            type = static_cast<REWARD_ADS_TYPE>(i);
            return true;
        }
    return false;
}
