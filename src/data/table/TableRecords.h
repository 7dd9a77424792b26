/*
 * Declares the row types of the game tables and, for each, a Util::Fields list that pairs a JSON
 * member name with the struct member it fills. TableLoad names the row type, and the JSON reader
 * finds the members through that list. Struct and list are kept in step by hand: a new member
 * needs an entry in both.
 */
#pragma once
// The rows of the game tables (Table/*.json). Member names in the files are the field names.
#include <cstdint>
#include <string>

#include "util/Fields.h"

// Numbers start at 0 so that a row made in code never holds indeterminate values.
struct TableAchievementGameService {
    int32_t index = 0;
    std::string ios_id;
    std::string aos_id;
    int32_t level = 0;
};

struct TableDailyFreeReward {
    int32_t index = 0;
    int32_t reward_count = 0;
};

struct TableDailyMission {
    // The value GetTableDailyMission compares with; it need not equal the row's position in the
    // table.
    int32_t index = 0;
    int32_t complete = 0;
    int32_t reward = 0;
    std::string translate;
};

// There is no index here, so rows are told apart only by their values and their place in the
// table.
struct TableIQ {
    int32_t startIQ = 0;
    int32_t startTime = 0;
    int32_t gapTime = 0;
};

struct TableIQCharacter {
    int32_t index = 0;
    std::string name_key;
    int32_t time = 0;
    // The one fractional number among these rows; the others are whole.
    float gap = 0.0f;
};

struct TableItem {
    int32_t index = 0;
    std::string name;
    int32_t count = 0;
    int32_t price = 0;
    std::string explain;
};

struct TableLevel {
    int32_t index = 0;
};

// Like TableIQ, this row has no index, so the order in the file matters to anyone counting rows.
struct TablePass {
    int32_t levelGap = 0;
    int32_t freeReward = 0;
    int32_t adsReward = 0;
};

// One row type serves the bottle, bg_deco and cap tables, so a change here affects three resources
// and three holders.
struct TableSkin {
    int32_t index = 0;
    int32_t open_level = 0;
    int32_t price = 0;
};

// Each specialisation must be visible before code that reads its row type, which is why it stands
// in the same header as the struct.
template <>
struct Util::Fields<TableAchievementGameService> {
    using T = TableAchievementGameService;
    // A static constexpr member is implicitly inline, so several source files can include this
    // header without duplicate definitions.
    static constexpr auto list = std::make_tuple(Field("index", &T::index), Field("ios_id", &T::ios_id),
                                                 Field("aos_id", &T::aos_id), Field("level", &T::level));
};
template <>
struct Util::Fields<TableDailyFreeReward> {
    using T = TableDailyFreeReward;
    static constexpr auto list = std::make_tuple(Field("index", &T::index), Field("reward_count", &T::reward_count));
};
template <>
struct Util::Fields<TableDailyMission> {
    using T = TableDailyMission;
    // The quoted names must match the file. Renaming a C++ member changes only the pointer beside
    // its name.
    static constexpr auto list = std::make_tuple(Field("index", &T::index), Field("complete", &T::complete),
                                                 Field("reward", &T::reward), Field("translate", &T::translate));
};
template <>
struct Util::Fields<TableIQ> {
    using T = TableIQ;
    static constexpr auto list = std::make_tuple(Field("startIQ", &T::startIQ), Field("startTime", &T::startTime),
                                                 Field("gapTime", &T::gapTime));
};
template <>
struct Util::Fields<TableIQCharacter> {
    using T = TableIQCharacter;
    // The pointers have different types (int32_t, std::string and float), so the list is a tuple
    // and not an array.
    static constexpr auto list = std::make_tuple(Field("index", &T::index), Field("name_key", &T::name_key),
                                                 Field("time", &T::time), Field("gap", &T::gap));
};
template <>
struct Util::Fields<TableItem> {
    using T = TableItem;
    static constexpr auto list = std::make_tuple(Field("index", &T::index), Field("name", &T::name),
                                                 Field("count", &T::count), Field("price", &T::price),
                                                 Field("explain", &T::explain));
};
template <>
struct Util::Fields<TableLevel> {
    using T = TableLevel;
    // A single field is still wrapped in a tuple, to give this list the same form as the others.
    static constexpr auto list = std::make_tuple(Field("index", &T::index));
};
template <>
struct Util::Fields<TablePass> {
    using T = TablePass;
    static constexpr auto list = std::make_tuple(Field("levelGap", &T::levelGap), Field("freeReward", &T::freeReward),
                                                 Field("adsReward", &T::adsReward));
};
template <>
struct Util::Fields<TableSkin> {
    using T = TableSkin;
    static constexpr auto list = std::make_tuple(Field("index", &T::index), Field("open_level", &T::open_level),
                                                 Field("price", &T::price));
};
