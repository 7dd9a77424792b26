/*
 * Judges decoded save records by their values and answers with a reason text, where an empty
 * string means the record is accepted. SaveLoadObject::Parse calls CheckValue last, after the JSON
 * shape and the decoding have passed, and a non-empty reason makes it drop the value. Overload
 * resolution picks the check by record type, and lists go record by record. The functions change
 * nothing they are given, and only GetLevelCount looks outside its arguments, at the level table
 * and the resource files.
 */
#include "data/save/SaveCheck.h"

#include <cstdio>

#include "data/table/Table.h"

#include <cmath>

#include "engine/resources/Resources.h"

namespace Save::Check {
namespace {

std::string Negative(const char* what) { return std::string(what) + " below 0"; }

// Dates a device clock gives, or the never-set date.
bool IsPlausibleDate(const Util::DateTime& date)
{
    if (date == Util::DateTime::MinValue())
        return true;
    // The tick range is tested first, so Year() is reached only for ticks inside the calendar.
    return date.ticks > 0 && date.ticks <= Util::DateTime::MaxTicks && date.Year() >= 1970;
}

} // namespace

std::string CheckValue(const SaveLevel& record)
{
    if (record.level < 1)
        return "level " + std::to_string(record.level);
    if (record.i < 0 || record.m < 0 || record.t < 0)
        return Negative("an IQ, move count or time");
    return {};
}

std::string CheckValue(const SaveUserData& record)
{
    if (record.gem < 0 || record.prevGem < 0)
        return Negative("the gems");
    if (record.clearLevel < 0 || record.rewardClearLevel < 0)
        return Negative("the cleared levels");
    if (record.bottleSkinIndex < 0 || record.capSkinIndex < 0 || record.bgSkinIndex < 0)
        return Negative("a skin index");
    if (!IsPlausibleDate(record.lastLoginDate))
        return "the last day change is not a date of a device clock";
    return {};
}

std::string CheckValue(const SaveItem& record)
{
    // A new item kind must be added here too, or its saved records are refused.
    if (record.index != static_cast<int32_t>(ITEM_TYPE::HINT) && record.index != static_cast<int32_t>(ITEM_TYPE::UNDO))
        return "item kind " + std::to_string(record.index);
    if (record.count < 0 || record.prevAddCount < 0)
        return Negative("an item count");
    return {};
}

std::string CheckValue(const SaveSkin& record) { return record.index < 0 ? Negative("a skin index") : std::string(); }

std::string CheckValue(const SavePass& record) { return record.index < 0 ? Negative("a milestone index") : std::string(); }

std::string CheckValue(const SaveDailyMission& record)
{
    // USE_GEM serves as the upper bound, so a kind with a higher value is refused until this bound
    // moves.
    if (record.index < 0 || record.index > static_cast<int32_t>(DAILY_MISSION_TYPE::USE_GEM))
        return "mission kind " + std::to_string(record.index);
    return record.complete < 0 ? Negative("a mission count") : std::string();
}

std::string CheckValue(const SaveDailyFree& record)
{
    // Three free rewards a day.
    if (record.rewardCount < 0 || record.rewardCount > 3)
        return "free rewards taken " + std::to_string(record.rewardCount);
    return {};
}

std::string CheckValue(const SaveIngame& record)
{
    if (record.m_level < 0)
        return "level " + std::to_string(record.m_level);
    // The finite test is needed because NaN compares false with 0 and would pass the second test.
    if (!std::isfinite(record.m_playTime) || record.m_playTime < 0.0f)
        return "a play time of " + std::to_string(record.m_playTime);
    return {};
}

// As a plain function this wins over the header's list template, which would check the records but
// not their order. An empty list passes here; CheckShape refuses it earlier in written JSON.
std::string CheckValue(const std::deque<SaveLevel>& levels)
{
    // The game keeps one record per level, from level 1 in order, level 1 never locked.
    if (!levels.empty() && levels.front().state == LOCK_STATE::CLOSE)
        return "level 1 locked";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (std::string reason = CheckValue(levels[i]); !reason.empty())
            return "record " + std::to_string(i) + ": " + reason;
        // Catches gaps, duplicates and swaps alike: levels 1, 2, 4 give "record 2 is level 4, not
        // level 3".
        if (levels[i].level != static_cast<int32_t>(i) + 1)
            return "record " + std::to_string(i) + " is level " + std::to_string(levels[i].level) + ", not level " +
                   std::to_string(i + 1);
    }
    return {};
}

int CountCleared(const std::deque<SaveLevel>& levels)
{
    int cleared = 0;
    for (const SaveLevel& record : levels)
        cleared += record.state == LOCK_STATE::COMPLETE ? 1 : 0;
    return cleared;
}

std::string CheckAgainstProfile(const std::deque<SaveLevel>& levels, const SaveUserData& profile)
{
    const int cleared = CountCleared(levels);
    // One-sided: 12 cleared against a profile count of 15 is refused, 15 against 12 passes.
    if (cleared < profile.clearLevel)
        return std::to_string(cleared) + " cleared levels while the profile counts " + std::to_string(profile.clearLevel) +
               " first clears";
    return {};
}

namespace {

bool HasMap(int level)
{
    char name[32];
    std::snprintf(name, sizeof name, "Table/Output/level_%04d", level);
    return Engine::Resources::FindFile(name, {".json", ".txt"}).has_value();
}

} // namespace

int GetLevelCount()
{
    // The level table's count when the maps end exactly at its last row (the release data, found
    // with two file checks), else every map file counted, so that a data set with missing or extra
    // maps gives the same count as counting them always did.
    const int rows = static_cast<int>(Table::Level::tableLevels.size());
    // With 300 rows, level_0300 must exist and level_0301 must not. An empty table goes straight
    // to the count below.
    if (rows > 0 && HasMap(rows) && !HasMap(rows + 1))
        return rows;
    return Engine::Resources::CountTexts("Table/Output");
}

std::size_t GetFirstBeyondLevels(const std::deque<SaveLevel>& levels, int levelCount)
{
    // A count of 0 means the levels are unknown, so no record is reported as beyond them.
    // Otherwise position equals level minus 1: 105 records with 100 levels give 100, the place of
    // level 101.
    if (levelCount <= 0 || levels.size() <= static_cast<std::size_t>(levelCount))
        return levels.size();
    return static_cast<std::size_t>(levelCount);
}

} // namespace Save::Check
