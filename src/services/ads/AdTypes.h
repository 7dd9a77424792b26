#pragma once
// Advertisement slot kinds and their load states. Only the NORMAL slot of each kind is used;
// nothing enters PLAYING.
#include <cstdint>
#include <string_view>

enum class BANNER_TYPE : int32_t { NORMAL = 0, MAX = 1 };
enum class BANNER_STATE : int32_t { NONE = 0, LOADING = 1, LOAD_SUCCESS = 2, LOAD_FAIL = 3 };
enum class INTERSTITIAL_TYPE : int32_t { NORMAL = 0, MAX = 1 };
enum class INTERSTITIAL_STATE : int32_t { NONE = 0, LOADING = 1, LOAD_SUCCESS = 2, LOAD_FAIL = 3, PLAYING = 4 };
enum class REWARD_AD_TYPE : int32_t { NORMAL = 0, MAX = 1 };
enum class REWARD_AD_STATE : int32_t { NONE = 0, LOADING = 1, LOAD_SUCCESS = 2, LOAD_FAIL = 3, PLAYING = 4 };

// The written name of a slot type, used in log lines ("AdNetwork Banner NORMAL Load Success").
// Rewarded slots are keyed by their index in the configuration, so any index has a name.
std::string_view GetTypeName(BANNER_TYPE type);
std::string_view GetTypeName(INTERSTITIAL_TYPE type);
std::string_view GetTypeName(REWARD_AD_TYPE type);
