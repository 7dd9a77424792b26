#pragma once
// The enumerations whose member names appear in analytics event names, each with its name table.
// AnalyticsManager carries them as its own (AnalyticsManager::REWARD_ADS_TYPE::skip).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/Enums.h"

struct AnalyticsTypes {
    // What a rewarded advertisement paid out for.
    enum class REWARD_ADS_TYPE : int32_t { level = 0, plusbottle = 1, restart = 2, skip = 3, hint = 4, undo = 5, daily_dia = 6 };
    // Items bought with gems in the shop.
    enum class SHOP_ITEM_TYPE : int32_t { hint = 7, undo = 8 };
    // Daily missions, by their table index (the values line up with ::DAILY_MISSION_TYPE).
    enum class DAILY_MISSION_TYPE : int32_t {
        levelclear = 0,
        resetitem = 1,
        hintitem = 2,
        undoitem = 3,
        plusbottle = 4,
        viewvideo = 5,
        usedia = 6,
    };

    static constexpr std::array<std::string_view, 7> rewardAdsTypeNames = {
        "level", "plusbottle", "restart", "skip", "hint", "undo", "daily_dia"};
    static constexpr int32_t shopItemTypeFirst = 7;
    static constexpr std::array<std::string_view, 2> shopItemTypeNames = {"hint", "undo"};
    static constexpr std::array<std::string_view, 7> dailyMissionTypeNames = {
        "levelclear", "resetitem", "hintitem", "undoitem", "plusbottle", "viewvideo", "usedia"};
    // ITEM_TYPE names in lower case.
    static constexpr std::array<std::string_view, 2> itemTypeNames = {"hint", "undo"};

    // An enumerator by its name; a value without a member by its number.
    static std::string GetName(REWARD_ADS_TYPE type);
    static std::string GetName(SHOP_ITEM_TYPE type);
    static std::string GetName(DAILY_MISSION_TYPE type);
    static std::string GetName(ITEM_TYPE type);
    // The REWARD_ADS_TYPE named `name`; false when no member has that name.
    static bool FindRewardAdsType(std::string_view name, REWARD_ADS_TYPE& type);
};
