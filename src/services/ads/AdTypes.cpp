/*
 * Turns slot types into log names by their number, with one shared table behind the three
 * overloads.
 */
#include "services/ads/AdTypes.h"

namespace {

// Every slot kind has the same two members.
std::string_view SlotTypeName(int32_t value)
{
    switch (value) {
    case 0:
        return "NORMAL";
    case 1:
        return "MAX";
    // Reached by reward indexes past the named members, such as 2.
    default:
        return "UNKNOWN";
    }
}

} // namespace

std::string_view GetTypeName(BANNER_TYPE type) { return SlotTypeName(static_cast<int32_t>(type)); }
std::string_view GetTypeName(INTERSTITIAL_TYPE type) { return SlotTypeName(static_cast<int32_t>(type)); }
std::string_view GetTypeName(REWARD_AD_TYPE type) { return SlotTypeName(static_cast<int32_t>(type)); }
