// The saved texts of the record lists written straight to text are the tree writer's, byte for byte.
#include "data/save/SaveFields.h"
#include "util/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <limits>

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Serializes the value twice, by the default route and through the tree, and compares the two
// strings. The assertion stops the build when the type has no direct route, since the tree writer
// would then only be compared with itself.
template <class T>
void ExpectSameAsTree(const T& value)
{
    static_assert(Util::Json::Detail::IsDirectText<T>(), "this list is meant to be written straight to text");
    EXPECT_EQ(Util::Json::SerializeObject(value), Util::Json::SerializeThroughTree(value));
}

TEST(SaveText, RecordListsMatchTheTreeWriter)
{
    std::deque<SaveLevel> levels;
    // Level 77 gets state 2, i = 0, m = 1001 % 101 = 92 and t = -77, so zeros and negative numbers
    // turn up among ordinary ones.
    for (int level = 1; level <= 300; ++level) {
        SaveLevel record(level, static_cast<LOCK_STATE>(level % 3));
        record.i = level % 7 == 0 ? 0 : 60 + level % 140;
        record.m = level * 13 % 101;
        record.t = level % 11 == 0 ? -level : level * 997;
        levels.push_back(record);
    }
    SaveLevel extreme(kMax, LOCK_STATE::COMPLETE);
    // kMin has no positive counterpart in int32_t, so a writer that negates before taking digits
    // would show up here.
    extreme.i = kMin;
    extreme.m = kMax;
    extreme.t = -1;
    levels.push_back(extreme);
    levels.push_back(SaveLevel(kMin, static_cast<LOCK_STATE>(7))); // an out-of-range state as read
    ExpectSameAsTree(levels);
    ExpectSameAsTree(std::deque<SaveLevel>{});
    ExpectSameAsTree(std::deque<SaveLevel>{SaveLevel{}});

    std::deque<SavePass> passes;
    // The first four passes give all the flag pairs: both, neither, getFree alone, getPremium
    // alone.
    for (int k = 0; k < 8; ++k) {
        SavePass pass(k * 1000 - 3);
        pass.getFree = k % 2 == 0;
        pass.getPremium = k % 3 == 0;
        passes.push_back(pass);
    }
    ExpectSameAsTree(passes);
    ExpectSameAsTree(std::deque<SaveSkin>{SaveSkin(0, true), SaveSkin(kMax, false), SaveSkin(kMin, true)});
    std::deque<SaveItem> items(3);
    items[0].index = 1;
    items[0].count = kMax;
    items[1].prevAddCount = kMin;
    ExpectSameAsTree(items);
    std::deque<SaveDailyMission> missions{SaveDailyMission(2), SaveDailyMission(kMin)};
    missions[0].complete = 50;
    missions[0].state = LOCK_STATE::OPEN;
    ExpectSameAsTree(missions);
}

} // namespace
