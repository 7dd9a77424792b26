/*
 * Works out the numbers and the interstitial choice of the result screen, with no state of its
 * own.
 */
#include "game/result/ResultRules.h"

#include <algorithm>
#include <cstdio>

namespace ResultRules {

float FastFade(float value) { return std::min(1.0f, 2.0f * value); }

std::string FormatTime(int seconds)
{
    seconds = std::max(seconds, 0);
    const int hours = seconds / 3600;
    // 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds: "01:02:05".
    const int minutes = seconds / 60 % 60;
    const int rest = seconds % 60;
    char text[32];
    if (hours > 0)
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, rest);
    else
        std::snprintf(text, sizeof text, "%02d:%02d", minutes, rest);
    return text;
}

int GetLevelBonusCount(int lastClearLevel)
{
    // 23 gives 3; 20 leaves 0 and so gives 10, and so does 0 itself.
    const int n = lastClearLevel % kGaugeLevels;
    return n <= 0 ? kGaugeLevels : n;
}

float GetGaugeWidth(float count, float maxWidth)
{
    return std::clamp(maxWidth * count / static_cast<float>(kGaugeLevels), 0.0f, maxWidth);
}

bool IsShowInterstitial(bool isLoaded, const std::function<bool()>& isClearCountDue, const std::function<bool()>& isTimeDue)
{
    if (!isLoaded)
        return false;
    if (isClearCountDue && isClearCountDue())
        return true;
    // An empty function counts as a no.
    return isTimeDue && isTimeDue();
}

} // namespace ResultRules
