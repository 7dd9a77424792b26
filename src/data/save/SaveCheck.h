#pragma once
// What a saved entry the game wrote looks like, beyond decoding: the checks that tell a real
// record from a plausible-looking wrong one. The preference store's reading and the progress
// payload's import use the same checks; each gives the reason of the first fault, or nothing.
#include <cstddef>
#include <deque>
#include <string>
#include <type_traits>

#include "data/save/SaveDailyFree.h"
#include "data/save/SaveDailyMission.h"
#include "data/save/SaveIngame.h"
#include "data/save/SaveItem.h"
#include "data/save/SaveLevel.h"
#include "data/save/SavePass.h"
#include "data/save/SaveSkin.h"
#include "data/save/SaveUserData.h"
#include "util/Json.h"

namespace Save::Check {

// Values of one record that the game never writes: negative counts, an unknown item or mission
// kind, an IQ or time below 0, a date outside the years a device can have.
std::string CheckValue(const SaveLevel& record);
std::string CheckValue(const SaveUserData& record);
std::string CheckValue(const SaveItem& record);
std::string CheckValue(const SaveSkin& record);
std::string CheckValue(const SavePass& record);
std::string CheckValue(const SaveDailyMission& record);
std::string CheckValue(const SaveDailyFree& record);
std::string CheckValue(const SaveIngame& record);
std::string CheckValue(const std::deque<SaveLevel>& levels);
template <class T>
std::string CheckValue(const T&)
{
    return {};
}
template <class T>
std::string CheckValue(const std::deque<T>& list)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (std::string reason = CheckValue(list[i]); !reason.empty())
            return "record " + std::to_string(i) + ": " + reason;
    return {};
}

// The number of cleared levels of a level list.
int CountCleared(const std::deque<SaveLevel>& levels);

// The level list against the profile: every first clear leaves its level cleared, so fewer
// cleared levels than the profile's count of first clears is a list that lost records.
std::string CheckAgainstProfile(const std::deque<SaveLevel>& levels, const SaveUserData& profile);

// The number of levels of the game (its level maps); 0 when none are known.
int GetLevelCount();
// Records for levels beyond the game's levels, from the first such position (the list is in
// level order once CheckValue accepted it); the list's size when there are none.
std::size_t GetFirstBeyondLevels(const std::deque<SaveLevel>& levels, int levelCount);

// The members a record of a list must hold to be one the game wrote (each list's key members).
template <class T>
struct KeyMembers {
    static constexpr const char* list[] = {"index"};
};
template <>
struct KeyMembers<SaveLevel> {
    static constexpr const char* list[] = {"level", "state"};
};

// The written JSON of an entry, before decoding: a record is an object holding at least one of
// its own members ({} or an object of foreign members is not one), each record of a list holds its
// key members.
template <class T>
std::string CheckShape(const Util::Json::Value& json)
{
    if constexpr (Util::IsList<T>::value) {
        using Element = typename T::value_type;
        if constexpr (Util::Record<Element>) {
            if (!json.is_array())
                return {};
            // Once written, the level list holds a record of every level.
            if (std::is_same_v<Element, SaveLevel> && json.empty())
                return "no level records";
            for (std::size_t i = 0; i < json.size(); ++i) {
                const auto& item = json[i];
                if (!item.is_object())
                    return {};
                for (const char* member : KeyMembers<Element>::list)
                    if (!item.contains(member))
                        return "record " + std::to_string(i) + " has no \"" + member + "\"";
            }
        }
        return {};
    } else if constexpr (Util::Record<T>) {
        if (!json.is_object())
            return {};
        bool any = false;
        Util::ForEachField<T>([&](const auto& field) { any = any || json.contains(field.name); });
        return any ? std::string() : std::string("an object holding none of the record's members");
    } else {
        return {};
    }
}

// The entries that hold the player's progress: a file that has any entry at all has these.
template <class T>
inline constexpr bool IsProgressEntry = std::is_same_v<T, std::deque<SaveLevel>> || std::is_same_v<T, SaveUserData>;

} // namespace Save::Check
