/*
 * Names fifty achievement ids and one leaderboard id as compile-time strings. An achievement id
 * carries a level number, and the gaps between those numbers widen as they rise. Each constant has
 * its own name as its value, so renaming one means changing its string too if the two are to stay
 * alike.
 */
#pragma once
// The game service's configured ids: one per achievement and the leaderboard. The game reads its
// achievement ids from the achievement table; these name the same entries for the release's
// service configuration.

namespace GameServiceIds {

// These are C string pointers: compare an id by content, for instance as a std::string, because ==
// between two pointers tests addresses. The inline keyword lets all source files that include this
// header share one definition.
inline constexpr const char* achievement_level_5 = "achievement_level_5";
// From here to 100 the step is 10, which gives ten ids; 5 above stands outside that pattern.
inline constexpr const char* achievement_level_10 = "achievement_level_10";
inline constexpr const char* achievement_level_20 = "achievement_level_20";
inline constexpr const char* achievement_level_30 = "achievement_level_30";
inline constexpr const char* achievement_level_40 = "achievement_level_40";
inline constexpr const char* achievement_level_50 = "achievement_level_50";
inline constexpr const char* achievement_level_60 = "achievement_level_60";
inline constexpr const char* achievement_level_70 = "achievement_level_70";
inline constexpr const char* achievement_level_80 = "achievement_level_80";
inline constexpr const char* achievement_level_90 = "achievement_level_90";
inline constexpr const char* achievement_level_100 = "achievement_level_100";
// From here to 200 the step is 20, which gives five ids. Numbers in between, such as 110 or 130,
// have no constant.
inline constexpr const char* achievement_level_120 = "achievement_level_120";
inline constexpr const char* achievement_level_140 = "achievement_level_140";
inline constexpr const char* achievement_level_160 = "achievement_level_160";
inline constexpr const char* achievement_level_180 = "achievement_level_180";
inline constexpr const char* achievement_level_200 = "achievement_level_200";
// From here to 800 the step is 50: (800 - 250) / 50 + 1 = 12 ids.
inline constexpr const char* achievement_level_250 = "achievement_level_250";
inline constexpr const char* achievement_level_300 = "achievement_level_300";
inline constexpr const char* achievement_level_350 = "achievement_level_350";
inline constexpr const char* achievement_level_400 = "achievement_level_400";
inline constexpr const char* achievement_level_450 = "achievement_level_450";
inline constexpr const char* achievement_level_500 = "achievement_level_500";
inline constexpr const char* achievement_level_550 = "achievement_level_550";
inline constexpr const char* achievement_level_600 = "achievement_level_600";
inline constexpr const char* achievement_level_650 = "achievement_level_650";
inline constexpr const char* achievement_level_700 = "achievement_level_700";
inline constexpr const char* achievement_level_750 = "achievement_level_750";
inline constexpr const char* achievement_level_800 = "achievement_level_800";
// From here to 3000 the step is 100: (3000 - 900) / 100 + 1 = 22 ids. With the groups above that
// makes 1 + 10 + 5 + 12 + 22 = 50.
inline constexpr const char* achievement_level_900 = "achievement_level_900";
inline constexpr const char* achievement_level_1000 = "achievement_level_1000";
inline constexpr const char* achievement_level_1100 = "achievement_level_1100";
inline constexpr const char* achievement_level_1200 = "achievement_level_1200";
inline constexpr const char* achievement_level_1300 = "achievement_level_1300";
inline constexpr const char* achievement_level_1400 = "achievement_level_1400";
inline constexpr const char* achievement_level_1500 = "achievement_level_1500";
inline constexpr const char* achievement_level_1600 = "achievement_level_1600";
inline constexpr const char* achievement_level_1700 = "achievement_level_1700";
inline constexpr const char* achievement_level_1800 = "achievement_level_1800";
inline constexpr const char* achievement_level_1900 = "achievement_level_1900";
inline constexpr const char* achievement_level_2000 = "achievement_level_2000";
inline constexpr const char* achievement_level_2100 = "achievement_level_2100";
inline constexpr const char* achievement_level_2200 = "achievement_level_2200";
inline constexpr const char* achievement_level_2300 = "achievement_level_2300";
inline constexpr const char* achievement_level_2400 = "achievement_level_2400";
inline constexpr const char* achievement_level_2500 = "achievement_level_2500";
inline constexpr const char* achievement_level_2600 = "achievement_level_2600";
inline constexpr const char* achievement_level_2700 = "achievement_level_2700";
inline constexpr const char* achievement_level_2800 = "achievement_level_2800";
inline constexpr const char* achievement_level_2900 = "achievement_level_2900";
inline constexpr const char* achievement_level_3000 = "achievement_level_3000";
// The one id without a level number. The score report in GameServiceLinks.cpp asks
// Data::Achievement::GetLeaderboardID for its id, so the two have to name the same board.
inline constexpr const char* leaderboard_rank = "leaderboard_rank";

} // namespace GameServiceIds
