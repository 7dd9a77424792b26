#pragma once
// Constants used across the game. The store links and the privacy-policy address are configuration
// ("config" resource, members googleStoreGameURL, appleStoreGameURL and privacyPolicyURL); a
// missing or damaged value is logged and the built-in link is used.
#include <string>

namespace ConstData {

inline constexpr int rewardAdsHintCount = 5;
inline constexpr int rewardAdsUndoCount = 10;

const std::string& googleStoreGameURL();
const std::string& appleStoreGameURL();
const std::string& privacyPolicyURL();

} // namespace ConstData
