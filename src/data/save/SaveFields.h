/*
 * Describes each saved record as a compile-time list that pairs a written name with a pointer to a
 * member, so generic code can walk a record without knowing its type. The lists nest: SaveIngame
 * holds BottleData and MoveData entries, and BottleData in turn holds its balls. The strings are
 * the names found in saves already written, so a member may be renamed as long as its string
 * stays, while a changed string no longer matches older data. A member left out of its list is not
 * saved.
 */
#pragma once
// The written forms of the saved records: field lists in declaration order (JSON and binary),
// type names for the cloud payload, and the value ranges of stored enumerations.
#include "data/Enums.h"
#include "data/save/SaveDailyFree.h"
#include "data/save/SaveDailyMission.h"
#include "data/save/SaveIngame.h"
#include "data/save/SaveItem.h"
#include "data/save/SaveLevel.h"
#include "data/save/SavePass.h"
#include "data/save/SaveSetting.h"
#include "data/save/SaveSettingSymbol.h"
#include "data/save/SaveSkin.h"
#include "data/save/SaveUserData.h"
#include "util/Fields.h"
#include "util/Serialization.h"

// Covers CLOSE, OPEN and COMPLETE. The number is a literal, so a state added to the enumeration
// needs it raised by hand.
template <>
struct Util::EnumCount<LOCK_STATE> {
    static constexpr int32_t value = 3;
};
// Follows the enumeration by itself as long as MAX stays its last entry and the values run from 0
// without gaps.
template <>
struct Util::EnumCount<TranslateManager::LANGUAGE_TYPE> {
    static constexpr int32_t value = static_cast<int32_t>(TranslateManager::LANGUAGE_TYPE::MAX);
};

template <>
struct Util::Fields<BallData> {
    using T = BallData;
    static constexpr auto list = std::make_tuple(Field("color", &T::color), Field("isHide", &T::isHide),
                                                 Field("index", &T::index));
};
template <>
struct Util::Fields<BottleData> {
    using T = BottleData;
    static constexpr auto list = std::make_tuple(Field("m_isComplete", &T::m_isComplete),
                                                 Field("m_arrayBall", &T::m_arrayBall));
};
template <>
struct Util::Fields<MoveData> {
    using T = MoveData;
    static constexpr auto list = std::make_tuple(Field("from", &T::from), Field("to", &T::to),
                                                 Field("count", &T::count));
};
// Carries the board and the recorded pours together with the flags, so a resumed game gets back
// both its position and its move history. Save.cpp registers this record without the cloud mark,
// so it stays on the device.
template <>
struct Util::Fields<SaveIngame> {
    using T = SaveIngame;
    static constexpr auto list = std::make_tuple(
        Field("m_level", &T::m_level), Field("m_isPlaying", &T::m_isPlaying), Field("m_isReset", &T::m_isReset),
        Field("m_isAddBottle", &T::m_isAddBottle), Field("m_playTime", &T::m_playTime),
        Field("m_listBottleData", &T::m_listBottleData), Field("m_listMoveData", &T::m_listMoveData));
};
template <>
struct Util::Fields<SaveDailyFree> {
    using T = SaveDailyFree;
    static constexpr auto list = std::make_tuple(Field("rewardCount", &T::rewardCount));
};
// The target is not written. It comes from the table row when the runtime record is built, so a
// changed table also applies to missions already drawn.
template <>
struct Util::Fields<SaveDailyMission> {
    using T = SaveDailyMission;
    static constexpr auto list = std::make_tuple(Field("index", &T::index), Field("complete", &T::complete),
                                                 Field("state", &T::state));
};
// prevAddCount has to be stored beside count, because a grant waits there until the next start and
// would be lost if the game closed first.
template <>
struct Util::Fields<SaveItem> {
    using T = SaveItem;
    static constexpr auto list = std::make_tuple(Field("index", &T::index), Field("count", &T::count),
                                                 Field("prevAddCount", &T::prevAddCount));
};
// The level number is written with each record, since GetSaveLevel checks it and does not rely on
// the position in the list alone.
template <>
struct Util::Fields<SaveLevel> {
    using T = SaveLevel;
    static constexpr auto list = std::make_tuple(Field("level", &T::level), Field("i", &T::i), Field("m", &T::m),
                                                 Field("t", &T::t), Field("state", &T::state));
};
template <>
struct Util::Fields<SavePass> {
    using T = SavePass;
    static constexpr auto list = std::make_tuple(Field("index", &T::index), Field("getPremium", &T::getPremium),
                                                 Field("getFree", &T::getFree));
};
template <>
struct Util::Fields<SaveSetting> {
    using T = SaveSetting;
    static constexpr auto list = std::make_tuple(Field("EnableSound", &T::EnableSound),
                                                 Field("EnableVibrator", &T::EnableVibrator),
                                                 Field("EnablePush", &T::EnablePush), Field("language", &T::language));
};
template <>
struct Util::Fields<SaveSettingSymbol> {
    using T = SaveSettingSymbol;
    static constexpr auto list = std::make_tuple(Field("EnableSymbol", &T::EnableSymbol));
};
template <>
struct Util::Fields<SaveSkin> {
    using T = SaveSkin;
    static constexpr auto list = std::make_tuple(Field("index", &T::index), Field("open", &T::open));
};
// This record travels in the cloud payload and SaveLocalUserData does not. Moving a field from one
// to the other therefore decides whether applying a payload overwrites it.
template <>
struct Util::Fields<SaveUserData> {
    using T = SaveUserData;
    static constexpr auto list = std::make_tuple(
        Field("lastLoginDate", &T::lastLoginDate), Field("gem", &T::gem), Field("prevGem", &T::prevGem),
        Field("clearLevel", &T::clearLevel), Field("rewardClearLevel", &T::rewardClearLevel),
        Field("bottleSkinIndex", &T::bottleSkinIndex), Field("capSkinIndex", &T::capSkinIndex),
        Field("bgSkinIndex", &T::bgSkinIndex));
};
template <>
struct Util::Fields<SaveLocalUserData> {
    using T = SaveLocalUserData;
    static constexpr auto list = std::make_tuple(
        Field("lobbyAdsRewardTime", &T::lobbyAdsRewardTime), Field("shopAdsRewardTime", &T::shopAdsRewardTime),
        Field("shopPopupAdsRewardTime", &T::shopPopupAdsRewardTime),
        Field("ingameItemShopAdsTime", &T::ingameItemShopAdsTime),
        Field("isShowChangePlinkets", &T::isShowChangePlinkets), Field("isShowReviewPopup", &T::isShowReviewPopup),
        Field("isShowSplashTutorial", &T::isShowSplashTutorial), Field("isFirstPlay", &T::isFirstPlay));
};

// Names the cloud payload gives the records it carries.
#define BALLPOUR_PAYLOAD_NAME(Type)                                                                                    \
    template <>                                                                                                        \
    struct Util::Serialization::TypeName<Type> {                                                                       \
        static constexpr const char* value = #Type;                                                                    \
    };
// These are the records registered with CloudSaveLoad in Save.cpp, plus LOCK_STATE, which
// SaveDailyMission and SaveLevel hold as a member. A record newly marked for the cloud needs its
// line here too. The written name is the spelling of the C++ type, so renaming a type also changes
// what the payload calls it.
BALLPOUR_PAYLOAD_NAME(LOCK_STATE)
BALLPOUR_PAYLOAD_NAME(SaveDailyFree)
BALLPOUR_PAYLOAD_NAME(SaveDailyMission)
BALLPOUR_PAYLOAD_NAME(SaveItem)
BALLPOUR_PAYLOAD_NAME(SaveLevel)
BALLPOUR_PAYLOAD_NAME(SavePass)
BALLPOUR_PAYLOAD_NAME(SaveSkin)
BALLPOUR_PAYLOAD_NAME(SaveUserData)
#undef BALLPOUR_PAYLOAD_NAME
