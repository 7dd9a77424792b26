#pragma once
// Constants used across the game. The store links are configuration ("config" resource, members
// googleStoreGameURL and appleStoreGameURL); a missing or damaged value is logged and the built-in
// link is used.
#include <string>

namespace ConstData {

inline constexpr int rewardAdsHintCount = 5;
inline constexpr int rewardAdsUndoCount = 10;

const std::string& googleStoreGameURL();
const std::string& appleStoreGameURL();

} // namespace ConstData
