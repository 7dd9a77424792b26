#pragma once
// The arithmetic of the result screen: the fast fade of its groups, the time as a clock, the
// level-bonus gauge of the current ten levels and the choice whether leaving it shows an
// interstitial.
#include <functional>
#include <string>

namespace ResultRules {

// The full width of the level-bonus gauge and the levels one gauge holds.
inline constexpr float kGaugeMaxWidth = 376.0f;
inline constexpr int kGaugeLevels = 10;

// The alpha of a group fading in twice as fast as its tween: min(1, 2 x value).
float FastFade(float value);
// "MM:SS" below one hour, "HH:MM:SS" from one hour on; a negative time shows as 00:00.
std::string FormatTime(int seconds);
// The place of the highest cleared level within its ten: 1..10 (a multiple of ten gives 10).
int GetLevelBonusCount(int lastClearLevel);
// The gauge width for a count of cleared levels out of ten, within 0 and the full width.
float GetGaugeWidth(float count, float maxWidth = kGaugeMaxWidth);

// An interstitial follows the result when one is loaded and either the clear-count rule (asked
// first, and only when one is loaded) or, when it says no, the time rule says yes.
bool IsShowInterstitial(bool isLoaded, const std::function<bool()>& isClearCountDue, const std::function<bool()>& isTimeDue);

} // namespace ResultRules
