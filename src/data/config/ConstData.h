#pragma once
// Constants used across the game. The store page of each platform and the privacy-policy address
// are configuration ("config" resource: `reviewURL`, an object of addresses by platform name, and
// `privacyPolicyURL`); a missing or damaged value is logged and the built-in one (or no store
// page) is used.
#include <string>
#include <string_view>

namespace ConstData {

inline constexpr int rewardAdsHintCount = 5;
inline constexpr int rewardAdsUndoCount = 10;

// "android", "ios", "web" or "linux": the platform this build runs on (tests may name another).
const std::string& GetPlatformName();
void SetPlatformName(std::string name); // empty: the build's own again
// The store page where the player reviews the game on `platform`; empty where none is set.
std::string GetReviewURL(std::string_view platform);
const std::string& privacyPolicyURL();

} // namespace ConstData
